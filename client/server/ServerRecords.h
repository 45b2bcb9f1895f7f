#pragma once
// Answer and payload records of the server-clock, owned-card-design and
// recently-online procedures.

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/JsonFields.h"

namespace hokm::client {

// get_server_timestamp.
struct ServerTime {
    std::string timestamp;  // decimal ms since 1970 UTC
    std::string iso8601;

    // The timestamp as a number; throws GameServerError (BadAnswer) when it is none.
    std::int64_t Milliseconds() const;
};

// get_cards / save_cards.
struct CardsAssetData {
    std::vector<std::string> cards;
};

// get_online_players / save_online_players.
struct LastOnlinePlayersData {
    std::vector<std::string> ids;
};

void FromJson(const protocol::Json& j, ServerTime& r);
void FromJson(const protocol::Json& j, CardsAssetData& r);
void FromJson(const protocol::Json& j, LastOnlinePlayersData& r);
protocol::OrderedJson ToJson(const CardsAssetData& r);
protocol::OrderedJson ToJson(const LastOnlinePlayersData& r);

}  // namespace hokm::client
