/*
 * Fills in the defaults that are tables rather than single values, and turns the loaded settings
 * into the forms other code takes: match settings, database path and thread count.
 */
#include "gameserver/config/ServerConfig.h"

#include <algorithm>
#include <thread>

namespace hokm::server {

ServerConfig::ServerConfig() {
    stakes = {{
        {3, 100, 180, 10, 20, 1, 5},
        {5, 500, 900, 20, 40, 2, 10},
        {7, 2000, 3600, 40, 80, 4, 20},
        {7, 10000, 18000, 80, 160, 8, 40},
    }};
    // Avatars 0 to 5 keep the zero price, 6 to 11 cost 500 coins, 12 to 15 cost 20 gems.
    for (int i = 0; i < 16; ++i) {
        Price p;
        if (i >= 12) p.gem = 20;
        else if (i >= 6) p.coin = 500;
        avatarPrices[std::to_string(i)] = p;
    }
    // Day 28 gives 5 gems, being a multiple of 7; day 29 gives 100 + 20 * 28 = 660 coins.
    for (int day = 1; day <= 30; ++day) {
        if (day == 30) dailyRewards.push_back({"card", 1, "1"});
        else if (day % 7 == 0) dailyRewards.push_back({"gem", 5, ""});
        else dailyRewards.push_back({"coin", 100 + 20 * (day - 1), ""});
    }
}

MatchSettings ServerConfig::MatchSettingsWithStakes() const {
    MatchSettings settings = match;
    settings.stakes.clear();
    for (const StakeRow& row : stakes) settings.stakes.push_back({row.round, row.enterance, row.botLevel});
    settings.giftPrices = giftPrices;
    return settings;
}

std::string ServerConfig::DatabasePath() const {
    if (database.empty() || database.front() == '/' || database == ":memory:" || database.find("://") != std::string::npos)
        return database;
    return dataDir + "/" + database;
}

// The cap of 4 binds only the automatic choice: a setting of 8 stays 8. An unknown core count is
// reported as 0 and becomes 1.
int ServerConfig::ThreadCount() const {
    if (threads > 0) return threads;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

}  // namespace hokm::server
