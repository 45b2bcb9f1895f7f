/*
 * Turns table records into the JSON that table calls, notifications and table lists carry. Data
 * builds the object for one table, and its dumped text becomes the dataText of a Listed entry,
 * which ListAnswer sorts and joins into the full answer. The functions keep no state, so the
 * caller decides how long a text may be reused.
 */
#include "gameserver/tables/TableJson.h"

#include <algorithm>

namespace hokm::server {

int TableJson::SeatedCount(const TableRecord& table) {
    int count = 0;
    for (const auto& slot : table.slots) count += slot ? 1 : 0;
    return count;
}

nlohmann::ordered_json TableJson::Data(const TableRecord& t, const std::string& status, const std::string& matchId) {
    // Finds one past the last seated slot. With players in slots 0 and 2 it ends at 3, so slot 1
    // is written as an empty entry and slot 3 is left out.
    std::size_t listed = 0;
    for (std::size_t i = 0; i < t.slots.size(); ++i) {
        if (t.slots[i]) listed = i + 1;
    }
    nlohmann::ordered_json players = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < listed; ++i) {
        nlohmann::ordered_json player;
        player["user_id"] = t.slots[i] ? t.slots[i]->userId : "";
        player["username"] = t.slots[i] ? t.slots[i]->username : "";
        player["seat"] = static_cast<int>(i);
        player["ready"] = false;
        players.push_back(std::move(player));
    }
    nlohmann::ordered_json j;
    j["table_id"] = t.tableId;
    j["host_id"] = t.hostId;
    j["host_name"] = t.hostName;
    j["entrance_price"] = t.entrancePrice;
    j["round_count"] = t.roundCount;
    j["reward"] = t.reward;
    j["lvl"] = t.lvl;
    j["isPublic"] = t.isPublic;
    j["canBor"] = t.canBor;
    j["chat"] = t.chat;
    j["emoji"] = t.emoji;
    j["max_players"] = t.cardDesign;
    j["current_players"] = SeatedCount(t);
    j["players"] = std::move(players);
    j["status"] = status;
    j["created_at"] = t.createdAt;
    j["match_id"] = matchId;
    return j;
}

nlohmann::ordered_json TableJson::Success() { return {{"success", true}}; }

nlohmann::ordered_json TableJson::Refusal(const std::string& message) {
    return {{"success", false}, {"message", message}};
}

std::string TableJson::ListAnswer(std::vector<Listed> tables) {
    // Tables created in the same millisecond are ordered by id, which keeps the list's order the
    // same from one call to the next.
    std::sort(tables.begin(), tables.end(), [](const Listed& a, const Listed& b) {
        return a.createdAt != b.createdAt ? a.createdAt > b.createdAt : a.tableId < b.tableId;
    });
    // The entries are JSON already and are spliced in unparsed, so each dataText must be a
    // complete object. No tables gives an empty array.
    std::string text = R"({"success":true,"tables":[)";
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (i > 0) text += ',';
        text += tables[i].dataText;
    }
    text += "]}";
    return text;
}

}  // namespace hokm::server
