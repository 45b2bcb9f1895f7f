/*
 * Reads the three procedure answers from JSON and writes the two list records back under the same
 * keys, while the server time stays text until Milliseconds is called.
 */
#include "client/server/ServerRecords.h"

#include <charconv>

#include "client/platform/GameServerError.h"

namespace hokm::client {

using protocol::Json;
using protocol::OrderedJson;
using protocol::ReadField;

std::int64_t ServerTime::Milliseconds() const {
    std::int64_t ms = 0;
    auto [end, error] = std::from_chars(timestamp.data(), timestamp.data() + timestamp.size(), ms);
    // Parsing stops at the first unusable character, so "12a" gives 12 and only the end check
    // refuses it; "-5" parses whole and fails the sign check.
    if (timestamp.empty() || error != std::errc{} || end != timestamp.data() + timestamp.size() || ms < 0)
        throw GameServerError(GameServerError::Kind::BadAnswer, "the server time is not a number: " + timestamp);
    return ms;
}

void FromJson(const Json& j, ServerTime& r) {
    ReadField(j, "timestamp", r.timestamp);
    ReadField(j, "iso8601", r.iso8601);
}

void FromJson(const Json& j, CardsAssetData& r) { ReadField(j, "cards", r.cards); }

void FromJson(const Json& j, LastOnlinePlayersData& r) { ReadField(j, "ids", r.ids); }

OrderedJson ToJson(const CardsAssetData& r) {
    OrderedJson j;
    j["cards"] = r.cards;
    return j;
}

OrderedJson ToJson(const LastOnlinePlayersData& r) {
    OrderedJson j;
    j["ids"] = r.ids;
    return j;
}

}  // namespace hokm::client
