#pragma once
// The four leaderboards. Every settled seat of a match at a stake scores on them:
//   "Day"   games won today (1 per win),
//   "Week"  trophies this week (the seat's trophy change),
//   "Month" trophies this month,
//   "VIP"   trophies this week of seats whose VIP was active when they settled.
// Periods run on the server's clock (LeaderboardPeriod); a new period starts empty.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameserver/api/UtcClock.h"
#include "gameserver/social/LeaderboardPeriod.h"
#include "gameserver/store/Store.h"

namespace hokm::server {

// One seat of a finished match as its settlement paid it.
struct SettledSeat {
    std::string userId;
    int stake = 0;              // 1..4; an unstaked match scores on no board
    bool won = false;
    std::int64_t trophies = 0;  // the trophy change the settlement applied
    bool vip = false;           // VIP active at settlement
    std::int64_t time = 0;      // settlement time, Unix ms
};

struct LeaderboardBoard;

class Leaderboards {
public:
    Leaderboards(Store& store, const UtcClock& clock);

    static bool Exists(const std::string& board);

    // One store call; made inside the settlement's transaction, it commits or rolls back with it.
    void RecordSettledSeat(const SettledSeat& seat);

    // The records of `board` in rank order from the cursor (an offset), and those of `ownerIds`.
    // `expirySeconds` picks the period holding that moment (0: now).
    nlohmann::ordered_json List(const std::string& board, const std::vector<std::string>& ownerIds, int limit,
                                const std::string& cursor, std::int64_t expirySeconds);
    // `limit` records with the owner's near the middle; none when the owner has no record.
    nlohmann::ordered_json AroundOwner(const std::string& board, const std::string& ownerId, int limit,
                                       std::int64_t expirySeconds);

private:
    static const LeaderboardBoard& Find(const std::string& board);
    LeaderboardPeriod PeriodFor(const LeaderboardBoard& board, std::int64_t expirySeconds) const;
    nlohmann::ordered_json Page(const LeaderboardBoard& board, const LeaderboardPeriod& period, std::int64_t size,
                                std::int64_t offset, int limit, const std::vector<LeaderboardRecord>& owners);

    Store& store_;
    const UtcClock& clock_;
};

}  // namespace hokm::server
