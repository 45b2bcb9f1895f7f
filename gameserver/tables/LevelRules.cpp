#include "gameserver/tables/LevelRules.h"

namespace hokm::server {

int LevelRules::LevelOf(std::int64_t xp) const {
    constexpr int kTopLevel = 100;
    std::int64_t threshold = 0;
    // `levels` amounts give as many thresholds; the last band ends at the last threshold.
    for (int i = 0; i + 1 < table_.levels; ++i) {
        const std::int64_t next = threshold + table_.first + static_cast<std::int64_t>(table_.step) * i;
        if (threshold <= xp && xp < next) return i + 1;
        threshold = next;
    }
    return kTopLevel;
}

}  // namespace hokm::server
