#pragma once
// Plain records the store reads and writes. Times are Unix milliseconds.

#include <cstdint>
#include <string>
#include <vector>

namespace hokm::server {

struct AccountRecord {
    std::string id;
    std::string customId;
    std::string username;
    std::string displayName;
    std::string avatarUrl;
    std::string langTag = "en";
    std::string location;
    std::string timezone;
    std::int64_t createTime = 0;
    std::int64_t updateTime = 0;
};

struct WalletRecord {
    std::int64_t coins = 0;
    std::int64_t bors = 0;
    std::int64_t xp = 0;
    std::int64_t trophies = 0;
    std::int64_t vipUntil = 0;
    int changename = 0;
    int dayofreward = 0;
    std::int64_t lastDailyClaim = 0;
    int dailyCreditDay = -1;  // the dayofreward whose credit was paid, -1 for none
};

// A signed change of balances; one ledger row.
struct WalletDelta {
    std::int64_t coins = 0;
    std::int64_t bors = 0;
    std::int64_t xp = 0;
    std::int64_t trophies = 0;
    std::int64_t vip = 0;  // VIP time to add, ms
};

struct LedgerTotals {
    std::int64_t coins = 0;
    std::int64_t bors = 0;
    std::int64_t xp = 0;
    std::int64_t rows = 0;
};

// A finished match's stored record (or its summary), with the place of the player who asked.
struct StoredMatchRecord {
    std::string matchId;
    std::string text;  // JSON
    int place = 0;
    std::int64_t finishTime = 0;
};

// A human's seat in a match, from its admission (its fee paid) to its close.
struct MatchEntry {
    enum class State { Open, Settled, Refunded };
    std::string matchId;
    std::string userId;
    std::int64_t fee = 0;
    bool acknowledged = false;  // a start_game has answered for this fee
    State state = State::Open;
    bool won = false;
    std::int64_t coinsAfter = 0;  // the balance the close left
    std::int64_t admitTime = 0;
    std::int64_t closeTime = 0;
};

// One verification code sent to a number for an account; the code itself is kept only as a hash.
struct PhoneCodeRecord {
    std::int64_t seq = 0;
    std::string phone;
    std::string userId;
    std::string codeHash;
    std::int64_t createdAt = 0;
    std::int64_t expiresAt = 0;
    int attempts = 0;  // checks made against this code
    bool used = false;
};

// The codes sent to one number within a window.
struct PhoneSends {
    int count = 0;
    std::int64_t lastAt = 0;  // 0 when none
};

// A pending move of the account that holds a number to the device that verified it.
struct PhoneLogin {
    std::string userId;
    std::string phone;
};

struct NotificationRecord {
    std::string id;
    std::string userId;
    std::string subject;
    std::string content;  // JSON text
    int code = 0;
    std::string senderId;
    std::int64_t createTime = 0;
};

struct NotificationPage {
    std::vector<NotificationRecord> notifications;
    std::string cursor;  // empty at the end
};

// One entry of a user's friend list: the other account and the state from the user's side
// (0 friends, 1 request sent, 2 request received, 3 blocked).
struct FriendEntry {
    AccountRecord account;
    int state = 0;
    std::int64_t updateTime = 0;
};

struct ChannelMessageRecord {
    std::int64_t seq = 0;  // order within the store, set on insert
    std::string id;
    std::string channelId;
    std::string senderId;
    std::string username;
    std::string content;  // the sender's text, stored as received
    std::int64_t createTime = 0;
};

// A change of one owner's score on one board's period.
struct LeaderboardScore {
    std::string board;
    std::int64_t periodStart = 0;
    std::int64_t delta = 0;
};

struct LeaderboardRecord {
    std::string ownerId;
    std::string username;
    std::int64_t score = 0;
    std::int64_t numScore = 0;  // settlements that changed it
    std::int64_t createTime = 0;
    std::int64_t updateTime = 0;
};

}  // namespace hokm::server
