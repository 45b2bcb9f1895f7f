#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ServerProcess.h"
#include "TestClient.h"
#include "gameserver/store/SqliteStore.h"

namespace hokm::e2e {
namespace {

using Json = nlohmann::json;
constexpr int kStartCoins = 100000;

// What one player's client knows: every change the server answered with
// success, and the one change in flight when the connection died.
struct PlayerLog {
    std::string device;
    std::string userId;
    long long confirmedSpent = 0;
    long long inFlight = 0;
    int answered = 0;
};

TEST(CrashSafetyTest, KillNineLosesNoAnsweredWalletChange) {
    ServerProcess server(Json{{"economy", {{"initial_coins", kStartCoins}}}});
    server.Start();
    const std::string key = server.ServerKey();

    std::vector<PlayerLog> players(4);
    std::mutex mutex;
    std::condition_variable enoughTraffic;
    int totalAnswered = 0;

    std::vector<std::thread> clients;
    for (std::size_t p = 0; p < players.size(); ++p) {
        players[p].device = "device-crash-" + std::to_string(p);
        clients.emplace_back([&, p] {
            PlayerLog& log = players[p];
            try {
                HttpClient http(server.Port());
                const std::string token = http.Authenticate(key, log.device)["token"];
                for (int i = 0;; ++i) {
                    // Alternate entry fees and wallet debits of varying size.
                    const int amount = 1 + (i * 7 + static_cast<int>(p)) % 40;
                    log.inFlight = amount;
                    const Json answer =
                        i % 2 == 0 ? http.Rpc(token, "start_game", {{"Entrance", amount}})
                                   : http.Rpc(token, "update_wallet",
                                              {{"CoinAmount", -amount}, {"BorAmount", 0}, {"VipAmount", 0}});
                    ASSERT_TRUE(answer["success"]) << answer;
                    log.inFlight = 0;
                    log.confirmedSpent += amount;
                    ++log.answered;
                    std::lock_guard lock(mutex);
                    if (++totalAnswered == 400) enoughTraffic.notify_all();
                }
            } catch (const std::exception&) {
                // The server went away mid-request.
            }
        });
    }
    {
        std::unique_lock lock(mutex);
        enoughTraffic.wait(lock, [&] { return totalAnswered >= 400; });
    }
    server.Kill();
    for (auto& client : clients) client.join();

    server.Start();
    HttpClient http(server.Port());
    for (PlayerLog& log : players) {
        ASSERT_GT(log.answered, 0) << log.device;
        const Json session = http.Authenticate(key, log.device);
        EXPECT_FALSE(session["created"]);
        const long long coins = http.Rpc(session["token"], "get_wallet_balance")["coins"];
        const long long confirmed = kStartCoins - log.confirmedSpent;
        // Every answered change is there; the unanswered one may or may not be.
        EXPECT_TRUE(coins == confirmed || coins == confirmed - log.inFlight)
            << log.device << " has " << coins << ", answered changes leave " << confirmed;
        log.userId = http.Request(boost::beast::http::verb::get, "/v2/account", "",
                                  "Bearer " + session["token"].get<std::string>())
                         .Json()["user"]["id"];
    }
    EXPECT_EQ(server.Stop(), 0);

    server::SqliteStore store(server.DataDir() + "/hokm.db");
    for (const PlayerLog& log : players) {
        const auto wallet = store.GetWallet(log.userId);
        const auto ledger = store.SumLedger(log.userId);
        EXPECT_EQ(ledger.coins, wallet.coins) << log.device;
        EXPECT_GE(ledger.rows, log.answered + 1) << log.device;
    }
}

}  // namespace
}  // namespace hokm::e2e
