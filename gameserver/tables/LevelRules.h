#pragma once
// A player's level from their xp, by the same table the client shows: level i + 1
// while xp lies in [threshold i, threshold i + 1), thresholds being the running sums
// of the xp to pass each level; at or above the last threshold, level 100.

#include <cstdint>

#include "gameserver/config/ServerConfig.h"

namespace hokm::server {

class LevelRules {
public:
    explicit LevelRules(const LevelXp& table) : table_(table) {}
    int LevelOf(std::int64_t xp) const;

private:
    const LevelXp& table_;
};

}  // namespace hokm::server
