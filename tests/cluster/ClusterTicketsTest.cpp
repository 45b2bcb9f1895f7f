// The cluster's matchmaking pass on the run's Redis, reached through a relay that lets another
// node take the matchmaker's lease at the moment this node reads the tickets: the pass outlived
// its lease and must leave the tickets to the new holder.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <string_view>

#include "TcpRelay.h"
#include "gameserver/cluster/ClusterBus.h"
#include "gameserver/cluster/ClusterSessions.h"
#include "gameserver/cluster/ClusterTickets.h"
#include "gameserver/cluster/RedisConnection.h"
#include "gameserver/match/LocalSessions.h"
#include "tests/gameserver/match/MatchHubFixture.h"
#include "tests/services/TestServices.h"

namespace hokm::server {
namespace {

struct NoSockets : LocalSessions {
    void SetRemote(RemoteSessions*) override {}
    bool DeliverLocal(const std::string&, std::string) override { return false; }
    void SendToLocalUser(const std::string&, const std::string&) override {}
    void CloseLocalUser(const std::string&, const std::string&) override {}
};

MatchmakerTicket TicketOf(int n) {
    std::string error;
    auto ticket = Matchmaker::ReadTicket(testing::Ticket(1)["matchmaker_add"], error);
    EXPECT_TRUE(ticket) << error;
    ticket->ticket = "t" + std::to_string(n);
    ticket->presence = testing::User(n);
    return *ticket;
}

TEST(ClusterTicketsTest, APassThatLostTheLeaseWhileGroupingTakesNoTicket) {
    auto& services = hokm::testing::TestServices::Get();
    const RedisAddress direct = RedisAddress::Parse(services.RedisUrl());
    RedisConnection redis(direct);
    ClusterSettings settings;
    settings.name = services.FreshClusterName();
    const std::string lease = settings.name + ":matchmaker";
    const std::string waiting = settings.name + ":tickets";
    std::atomic<bool> takenOver{false};
    e2e::TcpRelay relay(static_cast<unsigned short>(direct.port), [&](std::string_view sent) {
        if (takenOver || sent.find("HGETALL") == std::string_view::npos) return;
        takenOver = true;
        redis.Command({"SET", lease, "node-b", "PX", "3000"});
    });
    settings.redis = "redis://127.0.0.1:" + std::to_string(relay.Port());

    ClusterBus bus(settings, "node-a");
    NoSockets local;
    ClusterSessions sessions(bus, local);
    testing::RecordingSender out;
    testing::RecordingLedger ledger;
    MatchHub hub(out, ledger, testing::ShortSettings(), 1);
    ClusterTickets tickets(bus, sessions, hub, 8000);
    for (int n = 1; n <= 4; ++n) tickets.Add(TicketOf(n));

    const auto lost = tickets.Process(0);
    ASSERT_TRUE(takenOver);
    EXPECT_TRUE(lost.empty()) << "a pass without the lease grouped the tickets";
    EXPECT_EQ(redis.Command({"HLEN", waiting}).integer, 4) << "the new holder finds every ticket waiting";

    // The lease free again: the next pass takes it and groups the four.
    redis.Command({"DEL", lease});
    const auto next = tickets.Process(0);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].size(), 4u);
    EXPECT_EQ(redis.Command({"HLEN", waiting}).integer, 0);
}

}  // namespace
}  // namespace hokm::server
