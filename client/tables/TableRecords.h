#pragma once
// The records of the custom-table procedures and notifications, with their
// JSON forms: requests written in full in declaration order, answers read
// tolerantly (unknown keys ignored, missing keys keep the default).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/JsonFields.h"

namespace hokm::client {

struct PlayerInfo {
    std::string user_id;  // empty: a free slot before a seated one
    std::string username;
    std::int32_t seat = 0;
    bool ready = false;

    bool operator==(const PlayerInfo&) const = default;
};

struct TableData {
    std::string table_id;
    std::string host_id;
    std::string host_name;
    std::int32_t entrance_price = 0;
    std::int32_t round_count = 0;
    std::int32_t reward = 0;
    std::int32_t lvl = 0;
    bool isPublic = false;
    std::int32_t canBor = 0;
    std::int32_t chat = 0;
    std::int32_t emoji = 0;
    std::int32_t max_players = 0;  // the card design the host chose
    std::int32_t current_players = 0;
    std::vector<PlayerInfo> players;  // position = slot
    std::string status;
    std::int64_t created_at = 0;
    std::string match_id;

    bool operator==(const TableData&) const = default;

    // The number shown and copied: the id up to its first "-".
    std::string Number() const;
    bool Seats(const std::string& userId) const;
    bool hasBor() const { return canBor == 1; }
    bool hasChat() const { return chat == 1; }
    bool hasEmoji() const { return emoji == 1; }
};

// A table number as typed or as an id: decimal digits read as a 32-bit
// integer, so "0012" and "12" are the same table; none for anything else.
std::optional<std::int32_t> ParseTableNumber(const std::string& text);

struct CreateTableData {
    std::int32_t entrance_price = 0;
    std::int32_t round_count = 0;
    std::int32_t reward = 0;
    std::int32_t lvl = 0;
    bool isPublic = false;
    std::int32_t canBor = 0;
    std::int32_t chat = 0;
    std::int32_t emoji = 0;
    std::int32_t max_players = 0;
    std::string host_name;
};

struct JoinTableData {
    std::string table_id;
    std::string username;
};

struct SwapSeatData {
    std::string table_id;
    std::int32_t seat_a = 0;
    std::int32_t seat_b = 0;
};

// leave_table and start_match both send only the id.
struct TableIdData {
    std::string table_id;
};

struct TableRpcResponse {
    bool success = false;
    std::string table_id;
    TableData table_data;
    std::vector<TableData> tables;
    std::string match_id;
    bool table_deleted = false;
    std::string message;
};

struct TableNotificationData {
    std::string event;
    TableData table_data;
    std::string reason;
};

protocol::OrderedJson ToJson(const CreateTableData& r);
protocol::OrderedJson ToJson(const JoinTableData& r);
protocol::OrderedJson ToJson(const SwapSeatData& r);
protocol::OrderedJson ToJson(const TableIdData& r);
protocol::OrderedJson ToJson(const TableData& r);

void FromJson(const protocol::Json& j, PlayerInfo& r);
void FromJson(const protocol::Json& j, TableData& r);
void FromJson(const protocol::Json& j, TableRpcResponse& r);
void FromJson(const protocol::Json& j, TableNotificationData& r);

}  // namespace hokm::client
