// The custom-table procedures and notifications of the client against a real
// hokm-server on a free loopback port with a fresh data folder.
#include <gtest/gtest.h>

#include <vector>

#include "ClientHarness.h"
#include "ServerProcess.h"
#include "client/account/WalletState.h"
#include "client/online/MatchMembership.h"
#include "client/platform/GameServerError.h"
#include "client/tables/TableService.h"

namespace hokm::client {
namespace {

using testing::ClientHarness;
using testing::HarnessOptions;

// The port and key belong to the server of the current test, which therefore has to be started
// before this is called.
HarnessOptions For(const e2e::ServerProcess& server, std::string deviceId) {
    HarnessOptions options;
    options.port = server.Port();
    options.serverKey = QString::fromStdString(server.ServerKey());
    options.deviceId = std::move(deviceId);
    return options;
}

// Gives a bool instead of asserting, so that the ASSERT_TRUE around it ends the test itself when
// the menu is not reached within the limit of 10.
bool StartedToMenu(ClientHarness& h) {
    h.client().StartUp();
    return h.RunUntil([&] { return h.init().startupResult() == Init::Menu; }, 10);
}

// What one client's table service raised.
struct Heard {
    // Records what is raised from now on, so build it before the action under test. The lambdas
    // capture this: a copied or moved Heard would receive nothing.
    explicit Heard(TableService& tables) {
        QObject::connect(&tables, &TableService::tableUpdated, [this](const TableData& t) { updates.push_back(t); });
        QObject::connect(&tables, &TableService::tableClosed, [this](const QString& r) { closed.push_back(r); });
        QObject::connect(&tables, &TableService::matchStarted, [this](const TableData& t) { started.push_back(t); });
        QObject::connect(&tables, &TableService::joinCallFailed, [this] { ++joinFailures; });
    }
    // Kept in order of arrival: back() is the latest state, and a grown size shows that a new
    // notification came.
    std::vector<TableData> updates;
    std::vector<QString> closed;
    std::vector<TableData> started;
    int joinFailures = 0;
};

// The position in the result is the seat number. A gap gives an empty id, while empty seats after
// the last player are not listed: a host alone gives one entry.
std::vector<std::string> SeatedIds(const TableData& table) {
    std::vector<std::string> ids;
    for (const PlayerInfo& p : table.players) ids.push_back(p.user_id);
    return ids;
}

TEST(TableServiceE2ETest, APublicTableIsListedJoinedByNumberSwappedAndClosedWhenItsHostLeaves) {
    // Design 2 is among the free ones because it is the last argument of CreateTable below.
    e2e::ServerProcess server(nlohmann::json::parse(R"({"economy": {"free_card_designs": ["0", "2"]}})"));
    server.Start();
    ClientHarness host(For(server, "device-host"));
    ASSERT_TRUE(StartedToMenu(host));
    ClientHarness guest(For(server, "device-guest"), host);
    ASSERT_TRUE(StartedToMenu(guest));
    TableService& hostTables = host.client().tables();
    TableService& guestTables = guest.client().tables();
    Heard hostHeard(hostTables), guestHeard(guestTables);
    const std::string hostId = host.client().MyUserID().toStdString();
    const std::string guestId = guest.client().MyUserID().toStdString();

    // A fee of 300 requires a reward of 450. The flags 1, 1, 0 come back as bor and chat on and
    // emoji off; true makes the table public.
    std::optional<TableData> created = host.Await(hostTables.CreateTable(300, 5, 450, 1, 1, 1, 0, true, 2));
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->host_id, hostId);
    EXPECT_EQ(created->reward, 450);
    EXPECT_EQ(created->round_count, 5);
    EXPECT_TRUE(created->hasBor());
    EXPECT_TRUE(created->hasChat());
    EXPECT_FALSE(created->hasEmoji());
    EXPECT_EQ(SeatedIds(*created), std::vector<std::string>{hostId});
    ASSERT_TRUE(ParseTableNumber(created->table_id).has_value()) << created->table_id;

    std::vector<TableData> listed = guest.Await(guestTables.GetTablesList());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].table_id, created->table_id);
    // Despite its name, max_players carries the card design here: the 2 is the value given at
    // creation, not a limit on players.
    EXPECT_EQ(listed[0].max_players, 2) << "the card design travels unchanged";
    EXPECT_EQ(listed[0].current_players, 1);

    // The number typed with leading zeros names the same table.
    std::optional<TableData> joined = guest.Await(guestTables.JoinTable("00" + created->table_id));
    ASSERT_TRUE(joined.has_value());
    EXPECT_EQ(SeatedIds(*joined), (std::vector<std::string>{hostId, guestId}));
    ASSERT_TRUE(host.WaitFor([&] { return !hostHeard.updates.empty(); }));
    EXPECT_EQ(hostHeard.updates.back().current_players, 2) << "100 reaches the host";

    // A second join: the server says "Already joined"; the client leaves, fails, and a new tap joins.
    EXPECT_THROW(guest.Await(guestTables.JoinTable(created->table_id)), GameServerError);
    EXPECT_EQ(guestHeard.joinFailures, 1);
    ASSERT_TRUE(host.WaitFor([&] { return hostHeard.updates.back().current_players == 1; })) << "102 after the leave";
    ASSERT_TRUE(guest.Await(guestTables.JoinTable(created->table_id)).has_value());

    // Only the host moves players; the swap reaches every seated player as 103.
    EXPECT_FALSE(guest.Await(guestTables.SwapSeat(created->table_id, 1, 3)).has_value());
    // Earlier updates are already recorded, so a check for a non-empty list would pass at once;
    // the size from before the swap shows when the new one arrives.
    const std::size_t heardBefore = guestHeard.updates.size();
    // Moving the guest from seat 1 to 3 leaves seats 1 and 2 as empty ids, so the list grows from
    // two entries to four.
    std::optional<TableData> swapped = host.Await(hostTables.SwapSeat(created->table_id, 1, 3));
    ASSERT_TRUE(swapped.has_value());
    EXPECT_EQ(SeatedIds(*swapped), (std::vector<std::string>{hostId, "", "", guestId}));
    ASSERT_TRUE(guest.WaitFor([&] { return guestHeard.updates.size() > heardBefore; }));
    EXPECT_EQ(SeatedIds(guestHeard.updates.back()), SeatedIds(*swapped));
    EXPECT_THROW(guest.Await(guestTables.StartMatch(created->table_id)), GameServerError);

    // The host's leaving closes the whole table: the guest gets the reason as text, the public
    // list becomes empty, and his own later leave returns false.
    EXPECT_TRUE(host.Await(hostTables.LeaveTable(created->table_id)));
    ASSERT_TRUE(guest.WaitFor([&] { return !guestHeard.closed.empty(); }));
    EXPECT_EQ(guestHeard.closed.back(), "The host left the table.");
    EXPECT_TRUE(guest.Await(guestTables.GetTablesList()).empty());
    EXPECT_FALSE(guest.Await(guestTables.LeaveTable(created->table_id))) << "no longer seated: refused";
}

TEST(TableServiceE2ETest, RefusalsChargeNothingAndListingClosesTheTablesThePlayerHosts) {
    e2e::ServerProcess server;
    server.Start();
    ClientHarness h(For(server, "device-poor"));
    ASSERT_TRUE(StartedToMenu(h));
    TableService& tables = h.client().tables();
    // Leaves 150 of the 1000 starting coins: too few for the 200 of a private table, enough for a
    // public one with a fee of 100.
    ASSERT_TRUE(h.Await(h.client().Wallet_Update(-850, 0, 0)).success);

    EXPECT_FALSE(h.Await(tables.CreateTable(0, 3, 0, 1, 1, 1, 1, false, 0)).has_value()) << "150 coins: no private table";
    EXPECT_FALSE(h.Await(tables.CreateTable(100, 3, 150, 5, 0, 0, 0, true, 0)).has_value()) << "level 5 above the host's";
    // A fee of 100 calls for a reward of 150. Sending 100 raises an error, unlike the two refusals
    // above, which return no table.
    EXPECT_THROW(h.Await(tables.CreateTable(100, 3, 100, 1, 0, 0, 0, true, 0)), GameServerError)
        << "a reward that is not the fee and a half";
    // The balance is read from the server again, as the client's copy alone would not prove that
    // the refusals were free.
    ASSERT_TRUE(h.Await(h.client().GetWallet()).has_value());
    EXPECT_EQ(h.client().myWallet()->coins(), 150) << "nothing charged";

    // Started just before the creation so that, if it fails, the last recorded line can be shown
    // as the reason.
    testing::LogRecorder log;
    std::optional<TableData> mine = h.Await(tables.CreateTable(100, 3, 150, 1, 0, 0, 0, true, 0));
    ASSERT_TRUE(mine.has_value()) << (log.lines().empty() ? "" : log.lines().back());
    // This call still returns the player's own table and also makes the client leave it. The short
    // advance lets that leave go out before the second listing.
    std::vector<TableData> listed = h.Await(tables.GetTablesList());
    ASSERT_EQ(listed.size(), 1u) << "the list as the server had it";
    h.Advance(0.1);
    EXPECT_TRUE(h.Await(tables.GetTablesList()).empty()) << "the player's own table was left on the way";
}

TEST(TableServiceE2ETest, StartingNotifiesEverySeatedPlayerWhoJoinsAfterThreeHundredMillisecondsPerSlot) {
    e2e::ServerProcess server;
    server.Start();
    ClientHarness host(For(server, "device-host"));
    ASSERT_TRUE(StartedToMenu(host));
    // Built on the host's harness so that host.Advance moves the time for the three clients
    // together.
    ClientHarness second(For(server, "device-second"), host);
    ASSERT_TRUE(StartedToMenu(second));
    ClientHarness third(For(server, "device-third"), host);
    ASSERT_TRUE(StartedToMenu(third));
    Heard hostHeard(host.client().tables()), secondHeard(second.client().tables()), thirdHeard(third.client().tables());

    // With a fee of 0 the reward of one and a half times the fee is 0 as well, so the server
    // accepts these terms.
    std::optional<TableData> table = host.Await(host.client().tables().CreateTable(0, 1, 0, 1, 0, 0, 0, true, 0));
    ASSERT_TRUE(table.has_value());
    ASSERT_TRUE(second.Await(second.client().tables().JoinTable(table->table_id)).has_value());
    ASSERT_TRUE(third.Await(third.client().tables().JoinTable(table->table_id)).has_value());
    // No lobby screen runs here to set the seats, so the test does it. They must be in place
    // before the start, because the joining delay is 300 ms times the slot.
    second.client().match().mySeatInTable = 1;
    third.client().match().mySeatInTable = 2;

    const std::string matchId = host.Await(host.client().tables().StartMatch(table->table_id));
    EXPECT_FALSE(matchId.empty());
    // All three must have heard the start before the time is advanced; a client that heard it
    // later would begin its delay later and upset the steps below.
    ASSERT_TRUE(host.WaitFor([&] {
        return !hostHeard.started.empty() && !secondHeard.started.empty() && !thirdHeard.started.empty();
    }));
    EXPECT_EQ(thirdHeard.started.back().match_id, matchId);

    ASSERT_TRUE(host.WaitFor([&] { return host.client().matchID == matchId; })) << "slot 0 joins at once";
    // At 0.25 s slot 1 is still waiting. The next step reaches 0.35 s, past its 300 ms but short
    // of slot 2's 600 ms, and the last one reaches 0.65 s.
    host.Advance(0.25);
    EXPECT_TRUE(second.client().matchID.empty());
    host.Advance(0.1);
    ASSERT_TRUE(second.WaitFor([&] { return second.client().matchID == matchId; })) << "slot 1 after 300 ms";
    EXPECT_TRUE(third.client().matchID.empty());
    host.Advance(0.3);
    ASSERT_TRUE(third.WaitFor([&] { return third.client().matchID == matchId; })) << "slot 2 after 600 ms";
}

}  // namespace
}  // namespace hokm::client
