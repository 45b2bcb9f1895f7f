/*
 * Runs the wallet procedures on the server and turns each answer into a plain value, with a fixed
 * fallback for a refusal. Only GetWallet and Wallet_Update receive a whole wallet and store it in
 * the shared WalletState; the other calls return a single number and leave that copy as it was.
 * IsVip then judges the stored copy against the server clock.
 */
#include "client/account/WalletService.h"

#include "client/account/WalletState.h"
#include "client/server/RemoteProcedure.h"
#include "client/server/ServerClock.h"
#include "platform/Log.h"

namespace hokm::client {

WalletService::WalletService(ServerLink& link, const ServerClock& clock, WalletState& wallet)
    : link_(link), clock_(clock), wallet_(wallet) {}

void WalletService::Keep(const Wallet& wallet) { wallet_.Assign(wallet); }

// The answer handler holds this, so the service has to outlive the running task.
Task<std::optional<Wallet>> WalletService::GetWallet() {
    Log::Info("GetWallet");
    return RemoteProcedure<Wallet>(link_, "get_wallet_balance", Payload::None(), std::optional<Wallet>(),
                                 [this](const Wallet& wallet) {
                                     // Stored before onWalletReady is called, so its handler
                                     // already finds the new balances in the state.
                                     Keep(wallet);
                                     if (!walletReady_) {
                                         // Set before the callback, so another read finishing
                                         // later, even one started from inside it, doesn't
                                         // announce the wallet again.
                                         walletReady_ = true;
                                         // Calling an empty std::function throws, so an unset
                                         // callback is skipped.
                                         if (onWalletReady) onWalletReady();
                                     }
                                     return std::optional<Wallet>(wallet);
                                 });
}

// The result 0 is ambiguous: it stands for a refusal and also for a balance of exactly 0 after the
// fee. The stored wallet keeps the old balance until the caller updates it or reads it again.
Task<int> WalletService::Wallet_StartGame(int entrance) {
    Log::Info("Wallet_StartGame " + std::to_string(entrance));
    return RemoteProcedure<EndStartGameResData>(link_, "start_game", Payload::Of(StartgameData{entrance}),
                                              kStartGameRefused, [](const EndStartGameResData& answer) {
                                                  Log::Info("start_game: " + answer.message + " coin " +
                                                            std::to_string(answer.coin));
                                                  return static_cast<int>(answer.coin);
                                              });
}

// Shares the answer record of start_game, and with it the same ambiguity about 0.
Task<int> WalletService::Wallet_EndGame(int reward, int xp, int cup) {
    Log::Info("Wallet_EndGame");
    return RemoteProcedure<EndStartGameResData>(link_, "end_game", Payload::Of(EndgameData{reward, xp, cup}),
                                              kEndGameRefused, [](const EndStartGameResData& answer) {
                                                  Log::Info("end_game: " + answer.message + " coin " +
                                                            std::to_string(answer.coin));
                                                  return static_cast<int>(answer.coin);
                                              });
}

Task<int> WalletService::Wallet_Changename(int price) {
    Log::Info("Wallet_Changename");
    // The price is sent in the start-game record, so a price of 50 travels as Entrance 50.
    return RemoteProcedure<ChangenameResData>(link_, "after_changename", Payload::Of(StartgameData{price}),
                                            kChangenameRefused, [](const ChangenameResData& answer) {
                                                return static_cast<int>(answer.changename);
                                            });
}

// Sends no day; the caller learns the new one from the answer.
Task<int> WalletService::Wallet_AfterGetDailyReward() {
    Log::Info("Wallet_AfterGetDailyReward");
    return RemoteProcedure<GetDailyResData>(link_, "after_get_daily_reward", Payload::None(), kDailyRewardRefused,
                                          [](const GetDailyResData& answer) {
                                              return static_cast<int>(answer.dayofreward);
                                          });
}

Task<Wallet> WalletService::Wallet_Update(int coinAmount, int borAmount, std::int64_t vipAmount) {
    Log::Info("Wallet_Update");
    // The fallback has success false, which tells a refusal apart from an accepted wallet whose
    // balances are all zero.
    return RemoteProcedure<Wallet>(link_, "update_wallet", Payload::Of(UpdateWalletData{coinAmount, borAmount, vipAmount}),
                                 Wallet{}, [this](const Wallet& wallet) {
                                     Log::Info("update_wallet: success true, vip " + std::to_string(wallet.vip));
                                     Keep(wallet);
                                     return wallet;
                                 });
}

// The clock must be known before its time is used. The end itself no longer counts: with vip at
// 5000, a clock at 4000 leaves 1000 and gives true, while 5000 leaves 0 and gives false. A vip of
// 0 gives false at any present-day time.
bool WalletService::IsVip() const { return clock_.known() && wallet_.vip() - clock_.unixMs() > 0; }

}  // namespace hokm::client
