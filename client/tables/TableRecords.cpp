/*
 * Turns the custom-table records into JSON and back, and reads table numbers from text. The
 * readers fill a record in place; answers and notifications pass their nested tables through
 * ReadTable and ReadList to the one TableData reader, which in turn reads its players through
 * ReadList. Since absent values leave a field as it was, a reader should be given a fresh record.
 */
#include "client/tables/TableRecords.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace hokm::client {

using protocol::FieldOf;
using protocol::Json;
using protocol::OrderedJson;
using protocol::ReadField;

// The id "12-ab" gives "12". Without a dash, find returns npos and substr yields the whole id.
std::string TableData::Number() const { return table_id.substr(0, table_id.find('-')); }

bool TableData::Seats(const std::string& userId) const {
    // Free slots have an empty user_id, so an empty id would otherwise match one of them.
    if (userId.empty()) return false;
    return std::any_of(players.begin(), players.end(), [&](const PlayerInfo& p) { return p.user_id == userId; });
}

std::optional<std::int32_t> ParseTableNumber(const std::string& text) {
    // The empty text needs its own test, since all_of is true for an empty range. Signs and spaces
    // are refused as non-digits.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        // Tested after every digit, so value is at most 2147483647 before the next step and ten
        // times that still fits 64 bits. "2147483647" is accepted, "2147483648" is not, and
        // leading zeros may be as many as they like.
        if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// canBor, chat and emoji go out as integers and isPublic as a boolean, the same forms the
// TableData reader expects.
OrderedJson ToJson(const CreateTableData& r) {
    OrderedJson j;
    j["entrance_price"] = r.entrance_price;
    j["round_count"] = r.round_count;
    j["reward"] = r.reward;
    j["lvl"] = r.lvl;
    j["isPublic"] = r.isPublic;
    j["canBor"] = r.canBor;
    j["chat"] = r.chat;
    j["emoji"] = r.emoji;
    j["max_players"] = r.max_players;
    j["host_name"] = r.host_name;
    return j;
}

OrderedJson ToJson(const JoinTableData& r) {
    OrderedJson j;
    j["table_id"] = r.table_id;
    j["username"] = r.username;
    return j;
}

OrderedJson ToJson(const SwapSeatData& r) {
    OrderedJson j;
    j["table_id"] = r.table_id;
    j["seat_a"] = r.seat_a;
    j["seat_b"] = r.seat_b;
    return j;
}

OrderedJson ToJson(const TableIdData& r) {
    OrderedJson j;
    j["table_id"] = r.table_id;
    return j;
}

OrderedJson ToJson(const TableData& r) {
    OrderedJson j;
    j["table_id"] = r.table_id;
    j["host_id"] = r.host_id;
    j["host_name"] = r.host_name;
    j["entrance_price"] = r.entrance_price;
    j["round_count"] = r.round_count;
    j["reward"] = r.reward;
    j["lvl"] = r.lvl;
    j["isPublic"] = r.isPublic;
    j["canBor"] = r.canBor;
    j["chat"] = r.chat;
    j["emoji"] = r.emoji;
    j["max_players"] = r.max_players;
    j["current_players"] = r.current_players;
    // Made an array explicitly, so a table without players writes an empty list and not null.
    OrderedJson players = OrderedJson::array();
    for (const PlayerInfo& p : r.players)
        players.push_back({{"user_id", p.user_id}, {"username", p.username}, {"seat", p.seat}, {"ready", p.ready}});
    j["players"] = players;
    j["status"] = r.status;
    j["created_at"] = r.created_at;
    j["match_id"] = r.match_id;
    return j;
}

void FromJson(const Json& j, PlayerInfo& r) {
    ReadField(j, "user_id", r.user_id);
    ReadField(j, "username", r.username);
    ReadField(j, "seat", r.seat);
    ReadField(j, "ready", r.ready);
}

namespace {

// The old list is replaced only when the key holds an array: an empty array clears it, a missing
// key or another type leaves it alone.
template <class Record>
void ReadList(const Json& j, const char* key, std::vector<Record>& out) {
    const Json* list = FieldOf(j, key);
    if (!list || !list->is_array()) return;
    out.clear();
    for (const Json& item : *list) {
        // A new record for every item, so a key missing in one does not take the value of the item
        // before. No item is skipped, which keeps a player's position, and so the slot, intact.
        Record record;
        FromJson(item, record);
        out.push_back(std::move(record));
    }
}

// Reads into the existing record without clearing it; anything but an object is ignored.
void ReadTable(const Json& j, const char* key, TableData& out) {
    if (const Json* table = FieldOf(j, key); table && table->is_object()) FromJson(*table, out);
}

}  // namespace

void FromJson(const Json& j, TableData& r) {
    ReadField(j, "table_id", r.table_id);
    ReadField(j, "host_id", r.host_id);
    ReadField(j, "host_name", r.host_name);
    ReadField(j, "entrance_price", r.entrance_price);
    ReadField(j, "round_count", r.round_count);
    ReadField(j, "reward", r.reward);
    ReadField(j, "lvl", r.lvl);
    ReadField(j, "isPublic", r.isPublic);
    ReadField(j, "canBor", r.canBor);
    ReadField(j, "chat", r.chat);
    ReadField(j, "emoji", r.emoji);
    ReadField(j, "max_players", r.max_players);
    ReadField(j, "current_players", r.current_players);
    ReadList(j, "players", r.players);
    ReadField(j, "status", r.status);
    ReadField(j, "created_at", r.created_at);
    ReadField(j, "match_id", r.match_id);
}

// One record serves the different answers, so fields an answer does not carry keep their defaults;
// success, for one, stays false unless it is sent.
void FromJson(const Json& j, TableRpcResponse& r) {
    ReadField(j, "success", r.success);
    ReadField(j, "table_id", r.table_id);
    ReadTable(j, "table_data", r.table_data);
    ReadList(j, "tables", r.tables);
    ReadField(j, "match_id", r.match_id);
    ReadField(j, "table_deleted", r.table_deleted);
    ReadField(j, "message", r.message);
}

void FromJson(const Json& j, TableNotificationData& r) {
    ReadField(j, "event", r.event);
    ReadTable(j, "table_data", r.table_data);
    ReadField(j, "reason", r.reason);
}

}  // namespace hokm::client
