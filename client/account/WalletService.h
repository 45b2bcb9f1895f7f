#pragma once
// Every wallet procedure of the player's account, the working copy they
// keep (HokmClient.myWallet) and the VIP test on the server clock. The client
// never sets a balance: it asks the server for a signed change and keeps the
// wallet the server answers.

#include <cstdint>
#include <functional>
#include <optional>

#include "client/account/WalletRecords.h"
#include "platform/Task.h"

namespace hokm::client {

class ServerClock;
class ServerLink;
class WalletState;

class WalletService {
public:
    // The fixed failure values of a refused procedure.
    static constexpr int kStartGameRefused = 0;
    static constexpr int kEndGameRefused = 0;
    static constexpr int kChangenameRefused = 999;
    static constexpr int kDailyRewardRefused = 999;

    WalletService(ServerLink& link, const ServerClock& clock, WalletState& wallet);

    // get_wallet_balance: on success the copy and walletReady; refused: none.
    Task<std::optional<Wallet>> GetWallet();
    // start_game with the entry fee; the balance after it, or 0 when refused.
    Task<int> Wallet_StartGame(int entrance);
    // end_game; the balance after it, or 0 when refused.
    Task<int> Wallet_EndGame(int reward, int xp, int cup);
    // after_changename (the price travels as Entrance); the new count, or 999.
    Task<int> Wallet_Changename(int price);
    // after_get_daily_reward; the new day, or 999.
    Task<int> Wallet_AfterGetDailyReward();
    // update_wallet with signed changes; on success the copy; refused: an
    // empty wallet and the copy unchanged.
    Task<Wallet> Wallet_Update(int coinAmount, int borAmount, std::int64_t vipAmount);

    // The VIP end lies after the server's current time (none while the
    // server time is unknown).
    bool IsVip() const;
    bool walletReady() const { return walletReady_; }
    const WalletState& state() const { return wallet_; }

    // Called once, when the first wallet read succeeds.
    std::function<void()> onWalletReady;

private:
    void Keep(const Wallet& wallet);

    ServerLink& link_;
    const ServerClock& clock_;
    WalletState& wallet_;
    bool walletReady_ = false;
};

}  // namespace hokm::client
