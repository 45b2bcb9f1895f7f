#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "LedgerAudit.h"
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

// Pays the stake 1 fee, plays a match with computer players (resigning once dealt)
// and settles it; one match at a time, until the socket dies. Returns why it stopped.
std::string PlayAndSettleMatches(unsigned short port, const std::string& key, PlayerLog& log,
                                 std::atomic<int>& settled) {
    HttpClient http(port);
    const std::string token = http.Authenticate(key, log.device)["token"];
    WsClient socket(port);
    if (!socket.Connect(token)) return "no socket";
    for (;;) {
        log.inFlight = 100;
        const Json fee = http.Rpc(token, "start_game", {{"Entrance", 100}});
        if (!fee["success"]) return "start_game: " + fee.dump();
        log.inFlight = 0;
        log.confirmedSpent += 100;
        ++log.answered;
        socket.Send(R"({"cid":"1","rpc":{"id":"create_hokm_match","payload":"{\"open\":1}"}})");
        const auto created = socket.ReadUntilKey("rpc");
        if (!created) return "no create_hokm_match answer";
        const std::string matchId = Json::parse((*created)["rpc"]["payload"].get<std::string>())["match_id"];
        socket.Send(Json{{"cid", "2"}, {"match_join", {{"match_id", matchId}}}}.dump());
        const auto joined = socket.ReadJson();
        if (!joined || !joined->contains("match")) return "join: " + (joined ? joined->dump() : "nothing");
        auto send = [&](int op, const Json& data) {
            socket.Send(Json{{"match_data_send", {{"match_id", matchId}, {"op_code", op}, {"data", data.dump()}}}}.dump());
        };
        send(3, {{"eventName", "trump_chosen"}, {"trump", ""}});
        for (bool resigned = false;;) {
            const auto message = socket.ReadUntilKey("match_data");
            if (!message) return "no match_data (resigned " + std::to_string(resigned) + ")";
            const Json event = Json::parse((*message)["match_data"]["data"].get<std::string>());
            if (event["eventName"] == "your_hand" && !resigned) {
                send(13, {{"id", "me"}});
                resigned = true;
            }
            if (event["eventName"] == "match_end") break;
        }
        // The server settled the loss (the loser's xp, no coins); end_game answers it.
        const Json outcome = http.Rpc(token, "end_game", {{"Reward", 0}, {"Xp", 5}, {"Cup", 1}});
        if (!outcome["success"]) return "end_game: " + outcome.dump();
        ++log.answered;
        ++settled;
    }
}

TEST(CrashSafetyTest, KillNineLosesNoAnsweredWalletChange) {
    // The match player sends four socket messages a match, match after match, faster than any
    // person: on a quick machine it would reach the socket's message limit and be cut off.
    ServerProcess server(Json{{"economy", {{"initial_coins", kStartCoins}}},
                              {"match", {{"bot_move_min_ms", 1}, {"bot_move_max_ms", 1}}},
                              {"limits", {{"ws_messages_per_second", 100000}, {"ws_burst", 100000}}}});
    server.Start();
    const std::string key = server.ServerKey();

    std::vector<PlayerLog> players(4);
    std::mutex mutex;
    std::condition_variable enoughTraffic;
    int totalAnswered = 0;

    PlayerLog matchPlayer;
    matchPlayer.device = "device-crash-match";
    std::atomic<int> settledMatches{0};
    bool matchPlayerGone = false;
    std::string matchPlayerStop;
    std::vector<std::thread> clients;
    clients.emplace_back([&] {
        std::string why;
        try {
            why = PlayAndSettleMatches(server.Port(), key, matchPlayer, settledMatches);
        } catch (const std::exception& e) {
            why = e.what();
        }
        std::lock_guard lock(mutex);
        matchPlayerStop = why;
        matchPlayerGone = true;
        enoughTraffic.notify_all();
    });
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
                    if (++totalAnswered >= 400 && settledMatches >= 2) enoughTraffic.notify_all();
                }
            } catch (const std::exception&) {
                // The server went away mid-request.
            }
        });
    }
    {
        std::unique_lock lock(mutex);
        const bool enough = enoughTraffic.wait_for(lock, std::chrono::seconds(30), [&] {
            return (totalAnswered >= 400 && settledMatches >= 2) || matchPlayerGone;
        });
        EXPECT_TRUE(enough) << "no traffic to interrupt";
        EXPECT_FALSE(matchPlayerGone) << "the match player stopped before the kill: " << matchPlayerStop;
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
    const Json matchSession = http.Authenticate(key, matchPlayer.device);
    const Json matchWallet = http.Rpc(matchSession["token"], "get_wallet_balance");
    const long long confirmed = kStartCoins - matchPlayer.confirmedSpent;
    // An unanswered fee may have landed; the match the kill cut short was refunded on restart.
    const long long coins = matchWallet["coins"];
    EXPECT_TRUE(coins == confirmed || coins == confirmed - matchPlayer.inFlight || coins == confirmed + 100)
        << matchWallet;
    // Each settled loss paid the stake's loser xp; one more may have been settled unanswered.
    EXPECT_GE(matchWallet["xp"].get<int>(), 5 * settledMatches);
    EXPECT_LE(matchWallet["xp"].get<int>(), 5 * (settledMatches + 1));
    matchPlayer.userId = http.Request(boost::beast::http::verb::get, "/v2/account", "",
                                      "Bearer " + matchSession["token"].get<std::string>())
                             .Json()["user"]["id"];
    players.push_back(matchPlayer);
    EXPECT_EQ(server.Stop(), 0);

    EXPECT_EQ(LedgerAudit::Check(server.DataDir() + "/hokm.db", true), std::vector<std::string>{});
    server::SqliteStore store(server.DataDir() + "/hokm.db");
    for (const PlayerLog& log : players) EXPECT_GE(store.SumLedger(log.userId).rows, log.answered + 1) << log.device;
}

}  // namespace
}  // namespace hokm::e2e
