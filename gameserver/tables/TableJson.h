#pragma once
// A table as the clients decode it (TableData with its PlayerInfo list). The players
// are listed by slot up to the last seated one; an empty slot before it is an entry
// with an empty user_id, so every entry's position is its slot.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameserver/store/TableRecords.h"

namespace hokm::server {

class TableJson {
public:
    static int SeatedCount(const TableRecord& table);
    static nlohmann::ordered_json Data(const TableRecord& table, const std::string& status = "open",
                                       const std::string& matchId = "");
    // The "{...}" of a success answer, or of a refusal with its reason.
    static nlohmann::ordered_json Success();
    static nlohmann::ordered_json Refusal(const std::string& message);

    // One table of a list_tables answer: its TableData text and what orders it.
    struct Listed {
        std::int64_t createdAt = 0;
        std::string tableId;
        std::string dataText;
    };
    // The list_tables answer, newest first.
    static std::string ListAnswer(std::vector<Listed> tables);
};

}  // namespace hokm::server
