#pragma once
// The terms a host asks for in create_table: a fee in whole hundreds, the reward that
// follows from it (floor(fee × 1.5)), 1 to 7 rounds and a level of at least 1.

#include <cstdint>
#include <string>

#include "gameserver/store/TableRecords.h"

namespace hokm::server {

struct TableTerms {
    std::int64_t entrancePrice = 0;
    int roundCount = 3;
    std::int64_t reward = 0;
    int lvl = 1;
    bool isPublic = true;
    bool canBor = false;
    bool chat = false;
    bool emoji = false;
    int cardDesign = 0;

    // Throws ApiError (InvalidArgument) naming the key at fault.
    void Check() const;
    static std::int64_t RewardFor(std::int64_t fee) { return fee * 3 / 2; }
    // A table of these terms, not yet numbered nor hosted.
    TableRecord Table() const;
};

}  // namespace hokm::server
