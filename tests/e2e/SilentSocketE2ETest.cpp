// A player whose network vanishes without a close (no FIN: a half-open socket) is noticed by
// the real server within its realtime idle timeout, and the seat's grace starts as for a
// closed socket; a quiet but sound socket answers the server's pings and stays.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ServerProcess.h"
#include "TcpRelay.h"
#include "TestClient.h"

namespace {

using nlohmann::json;
using std::chrono::milliseconds;

constexpr int kRealtimeIdleMs = 600;

// The next match event named `name` (optionally of one seat), or nothing by the deadline.
std::optional<json> NextEvent(hokm::e2e::WsClient& ws, const std::string& name, milliseconds within, int player = 0) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    for (;;) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        const auto envelope = ws.ReadUntilKey("match_data", left);
        if (!envelope) return std::nullopt;
        json data = json::parse((*envelope)["match_data"]["data"].get<std::string>());
        if (data.value("eventName", "") != name) continue;
        if (player == 0 || data.value("player", 0) == player) return data;
    }
}

TEST(SilentSocketE2ETest, ASocketGoneSilentIsDroppedWithinTheRealtimeIdleTimeoutAndAQuietOneStays) {
    hokm::e2e::ServerProcess server{json{{"limits", {{"realtime_idle_timeout_ms", kRealtimeIdleMs}}},
                                         {"match",
                                          {{"matchmaker_interval_ms", 20},
                                           {"matchmaker_max_wait_ms", 50},
                                           {"ping_interval_ms", 100},
                                           {"bot_move_min_ms", 5},
                                           {"bot_move_max_ms", 10}}}}};
    server.Start();
    ASSERT_GT(server.Port(), 0);
    hokm::e2e::HttpClient http(server.Port());
    const std::string tokenA = http.Authenticate(server.ServerKey(), "e2e-silent-a").at("token");
    const std::string tokenB = http.Authenticate(server.ServerKey(), "e2e-silent-b").at("token");

    hokm::e2e::TcpRelay relay(server.Port());
    hokm::e2e::WsClient a(relay.Port());  // through the relay
    hokm::e2e::WsClient b(server.Port());
    ASSERT_TRUE(a.Connect(tokenA));
    ASSERT_TRUE(b.Connect(tokenB));
    const json ticket = {{"matchmaker_add",
                          {{"query", "+properties.mode:hokm"},
                           {"min_count", 2},
                           {"max_count", 4},
                           {"string_properties", {{"mode", "hokm"}}},
                           {"numeric_properties", json::object()}}}};
    a.Send(ticket.dump());
    b.Send(ticket.dump());
    const auto matchedA = a.ReadUntilKey("matchmaker_matched");
    const auto matchedB = b.ReadUntilKey("matchmaker_matched");
    ASSERT_TRUE(matchedA && matchedB);
    const std::string id = (*matchedA)["matchmaker_matched"]["match_id"];
    for (hokm::e2e::WsClient* ws : {&a, &b}) {
        ws->Send(json{{"cid", "j"}, {"match_join", {{"match_id", id}}}}.dump());
        ASSERT_TRUE(ws->ReadUntilKey("match"));
        ws->Send(json{{"match_data_send",
                       {{"match_id", id}, {"op_code", 3}, {"data", R"({"eventName":"trump_chosen","trump":""})"}}}}
                     .dump());
    }
    const auto handA = NextEvent(a, "your_hand", milliseconds(5000));
    ASSERT_TRUE(handA);
    const int placeA = (*handA)["player_index"];
    ASSERT_TRUE(NextEvent(b, "your_hand", milliseconds(5000)));

    // A's network vanishes: nothing arrives from it, and nothing tells the server so.
    relay.Cut();
    const auto cutAt = std::chrono::steady_clock::now();
    const auto dropped = NextEvent(b, "seat_state", milliseconds(10 * kRealtimeIdleMs), placeA);
    ASSERT_TRUE(dropped) << "the server never noticed the silent socket";
    const auto noticedMs = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - cutAt).count();
    EXPECT_EQ((*dropped)["state"], "reconnecting");
    EXPECT_LE(noticedMs, 2 * kRealtimeIdleMs);

    // B sends nothing either, but its socket answers the pings: several timeouts later it still
    // hears the match.
    const auto quietUntil = std::chrono::steady_clock::now() + milliseconds(3 * kRealtimeIdleMs);
    int pings = 0;
    while (std::chrono::steady_clock::now() < quietUntil) {
        ASSERT_TRUE(NextEvent(b, "ping", milliseconds(kRealtimeIdleMs))) << "the quiet socket was dropped";
        ++pings;
    }
    EXPECT_GT(pings, 3);
    EXPECT_FALSE(b.Closed());
}

}  // namespace
