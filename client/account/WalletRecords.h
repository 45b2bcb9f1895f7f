#pragma once
// The wallet and the records of the wallet procedures, with their JSON
// forms: every field written under its name in declaration order; answers
// read tolerantly (unknown keys ignored, missing keys keep the default).

#include <cstdint>
#include <string>

#include "protocol/JsonFields.h"

namespace hokm::client {

// The answer of get_wallet_balance and update_wallet.
struct Wallet {
    bool success = false;
    std::int32_t coins = 0;
    std::int32_t bors = 0;  // shown as diamonds
    std::int32_t xp = 0;
    std::int64_t vip = 0;  // end of VIP, ms since 1970 UTC; 0 or past: none
    std::int32_t cards = 0;
    std::int32_t changename = 0;
    std::int32_t dayofreward = 0;

    bool operator==(const Wallet&) const = default;
};

enum class Currency : std::int32_t { coin = 0, gem = 1, card = 2, xp = 3 };

struct StartgameData {
    std::int32_t Entrance = 0;
};

struct EndStartGameResData {
    bool success = false;
    std::int32_t coin = 0;
    std::string message;
};

struct EndgameData {
    std::int32_t Reward = 0;
    std::int32_t Xp = 0;
    std::int32_t Cup = 0;
};

struct ChangenameResData {
    bool success = false;
    std::int32_t changename = 0;
    std::string message;
};

struct GetDailyResData {
    bool success = false;
    std::int32_t dayofreward = 0;
    std::string message;
};

struct UpdateWalletData {
    std::int32_t CoinAmount = 0;
    std::int32_t BorAmount = 0;
    std::int64_t VipAmount = 0;
};

protocol::OrderedJson ToJson(const StartgameData& r);
protocol::OrderedJson ToJson(const EndgameData& r);
protocol::OrderedJson ToJson(const UpdateWalletData& r);
protocol::OrderedJson ToJson(const Wallet& r);

void FromJson(const protocol::Json& j, Wallet& r);
void FromJson(const protocol::Json& j, EndStartGameResData& r);
void FromJson(const protocol::Json& j, ChangenameResData& r);
void FromJson(const protocol::Json& j, GetDailyResData& r);

}  // namespace hokm::client
