// hokm-social-seed: fills a fresh data folder's database for the social benchmarks:
// N ranked players on every leaderboard of the current period (trophies spread
// over 0..5000, wins over 0..30) and one player, "bench-owner", with F friends.
// Prints the owner's custom id and the ids of the ranked players (seed-000001 ...).
#include <cstdio>
#include <random>
#include <string>

#include "gameserver/api/UtcClock.h"
#include "gameserver/social/Leaderboards.h"
#include "gameserver/store/SqliteStore.h"

using namespace hokm::server;

namespace {

AccountRecord Account(const std::string& id, const std::string& name, std::int64_t now) {
    AccountRecord a;
    a.id = id;
    a.customId = "device-" + id;
    a.username = name;
    a.displayName = "کاربر" + name.substr(name.size() - 4);
    a.avatarUrl = "3|@|12|5400|20|0|41-37-10-9-12-11-9-8-10-9";
    a.timezone = "120|x";
    a.createTime = a.updateTime = now;
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: hokm-social-seed DATABASE RANKED FRIENDS\n");
        return 2;
    }
    const std::string path = argv[1];
    const int ranked = std::stoi(argv[2]);
    const int friends = std::stoi(argv[3]);
    SqliteStore store(path);
    SystemUtcClock clock;
    Leaderboards boards(store, clock);
    std::mt19937 random(7);
    const std::int64_t now = clock.NowMs();
    store.Transaction([&] {
        AccountRecord owner = Account("bench-owner", "BENCHOWNER", now);
        owner.customId = "bench-owner";
        store.InsertAccount(owner);
        boards.RecordSettledSeat({owner.id, 1, true, 2500, true, now});
        for (int i = 1; i <= ranked; ++i) {
            char id[32];
            std::snprintf(id, sizeof id, "seed-%06d", i);
            store.InsertAccount(Account(id, std::string("S") + (id + 5), now));
            const int wins = static_cast<int>(random() % 31);
            const std::int64_t trophies = static_cast<std::int64_t>(random() % 5001);
            // Spread over the period so far, as real settlements would be.
            const std::int64_t at = now - static_cast<std::int64_t>(random() % 3'600'000);
            boards.RecordSettledSeat({id, 1, wins > 0, trophies, i % 10 == 0, at});
            if (wins > 1) store.AddLeaderboardScores(id, {{"Day", LeaderboardPeriod::At(PeriodKind::Day, at).Start(), wins - 1}}, at);
        }
        for (int i = 1; i <= friends; ++i) {
            char id[32];
            std::snprintf(id, sizeof id, "friend-%06d", i);
            store.InsertAccount(Account(id, std::string("F") + (id + 7), now));
            store.SetFriendState("bench-owner", id, 0, now - i);
            store.SetFriendState(id, "bench-owner", 0, now - i);
        }
    });
    std::printf("bench-owner %d ranked, %d friends\n", ranked, friends);
    return 0;
}
