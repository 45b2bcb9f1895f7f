#pragma once
// Every setting of the server, with its default. Loaded from config.json and flags.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gameserver/match/MatchTypes.h"
#include "rules/BotLevel.h"

namespace hokm::server {

// One stake row. Every number is non-negative: the wire form joins them with "-".
struct StakeRow {
    int round = 3;
    int enterance = 0;
    int reward = 0;
    int cupReward = 0;
    int xpReward = 0;
    int cupRewardLoser = 0;
    int xpRewardLoser = 0;
    BotLevel botLevel = BotLevel::Normal;  // the computer seats of its matches; not on the wire
};

struct Price {
    int coin = 0;
    int gem = 0;
};

// One day of the daily reward: currency "coin", "gem", "card" or "xp".
struct DailyRewardEntry {
    std::string currency = "coin";
    int amount = 0;
    std::string design;  // for "card": the design granted
};

struct FeatureSwitches {
    bool online = true;
    bool publicTable = true;
    bool privateTable = true;
    bool chat = true;
    bool tableVip = false;
};

// Custom tables.
struct TableSettings {
    std::int64_t privateTableFee = 200;  // coins a host pays for a private table
    std::size_t maxOpenTables = 20000;
    std::int64_t awayCloseMs = 60000;    // a seated player without a realtime socket this long leaves the table
    std::int64_t sweepIntervalMs = 5000;
};

// The xp to pass each level: `first` for level 1, then `step` more per level, for `levels` levels.
struct LevelXp {
    int first = 100;
    int step = 20;
    int levels = 100;
};

// Limits of friends and chat.
struct SocialSettings {
    std::size_t friendLimit = 500;         // entries on one friend list, every state counted
    std::size_t chatMessageBytes = 2048;   // largest channel message content
    double chatMessagesPerSecond = 1;      // per user and channel, over all the user's sockets
    double chatBurst = 5;
    std::size_t channelsPerSocket = 32;
};

// Several nodes on one PostgreSQL database and one Redis. Without `redis` a node works alone.
struct ClusterSettings {
    std::string redis;          // redis://[:PASSWORD@]HOST:PORT; empty: this node alone
    std::string name = "hokm";  // the prefix of the cluster's Redis keys and channels
    int heartbeatMs = 1000;     // a live node renews its mark this often
    int nodeTimeoutMs = 5000;   // a node whose mark is older is gone: its matches end
    int databaseConnections = 8;  // PostgreSQL connections of this node
};

struct ServerConfig {
    std::string listenAddress = "127.0.0.1";
    int listenPort = 33080;
    int threads = 0;  // 0: hardware concurrency, at most 4
    std::string dataDir;
    std::string database = "hokm.db";  // relative to dataDir unless absolute, or postgresql://...
    bool databaseFullSync = false;     // sync every commit to disk (survives power loss, slower)

    std::string serverKey;    // HTTP Basic user name on authentication and refresh
    std::string tokenSecret;  // signs session tokens

    std::int64_t tokenLifetimeMs = 2 * 60 * 60 * 1000;
    std::int64_t refreshLifetimeMs = 30LL * 24 * 60 * 60 * 1000;

    std::size_t httpBodyLimit = 64 * 1024;
    std::size_t wsMessageLimit = 64 * 1024;
    double wsMessagesPerSecond = 40;
    double wsBurst = 80;
    std::size_t sendQueueLimit = 2048;  // messages waiting for one slow socket
    int idleTimeoutMs = 60000;          // an HTTP connection with no request
    // A realtime socket from which nothing arrives: pinged at half of it, dropped at its end, so
    // a peer gone without a close is noticed about as soon as its own 8.5 s watchdog fires.
    int realtimeIdleTimeoutMs = 10000;

    FeatureSwitches features;
    int forceVer = 0;
    std::array<StakeRow, 4> stakes{};

    std::int64_t initialCoins = 1000;
    std::int64_t initialBors = 0;
    std::map<std::string, Price> avatarPrices;
    std::vector<std::string> freeCardDesigns{"0"};
    std::vector<int> nameChangePrices{0, 0, 20, 50, 100};  // bors by changename count; the last repeats
    std::vector<DailyRewardEntry> dailyRewards;
    std::int64_t dailyRewardIntervalMs = 24LL * 60 * 60 * 1000;
    std::size_t recentOnlineLimit = 100;
    std::string codeCheckProcedure = "verify_code";
    std::int64_t referralReward = 300;  // coins for applying another account's referral code
    std::string smsText = "کد تایید شما: {code}";  // the verification SMS; {code} is replaced by the code
    std::vector<int> giftPrices{20, 50, 100, 200, 300, 500, 1000, 2000};  // coins, by gift index
    LevelXp levelXp;
    TableSettings tables;

    // Tests only (the --test-clock flag, loopback only): server time stands still at this value. 0: the system clock.
    std::int64_t testClockMs = 0;

    MatchSettings match;
    SocialSettings social;
    ClusterSettings cluster;

    ServerConfig();
    // The match settings with the stake table's rounds and fees, as the match hub takes them.
    MatchSettings MatchSettingsWithStakes() const;
    std::string DatabasePath() const;
    int ThreadCount() const;
};

}  // namespace hokm::server
