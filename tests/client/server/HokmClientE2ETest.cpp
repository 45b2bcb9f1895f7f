// The client against a real hokm-server on a free loopback port with a fresh
// data folder, on the manual game clock.
#include <gtest/gtest.h>

#include <map>

#include <QTimer>

#include "ClientHarness.h"
#include "RecordingGame.h"
#include "TcpRelay.h"
#include "ServerProcess.h"
#include "client/account/UserProfile.h"
#include "client/account/WalletState.h"
#include "client/platform/GameServerClient.h"
#include "client/platform/GameServerError.h"
#include "client/server/RandomHelper.h"
#include "client/server/StartupSequence.h"

namespace hokm::client {
namespace {

using testing::ClientHarness;
using testing::HarnessOptions;
using testing::LogRecorder;
using testing::TcpRelay;

// Points a client at the given test server: its port, its key and a device id. The default
// "device-e2e" matters, since several tests later look for that exact text in the "UID" preference
// or log in with it. Callers change the returned options afterwards, for example to replace the
// port with a relay's.
HarnessOptions For(const e2e::ServerProcess& server, std::string deviceId = "device-e2e") {
    HarnessOptions options;
    options.port = server.Port();
    options.serverKey = QString::fromStdString(server.ServerKey());
    options.deviceId = std::move(deviceId);
    return options;
}

// Gives true only if the start-up reaches the menu within the limit of 10. Any other result, such
// as a forced update, never satisfies the condition and comes back as false after the full wait,
// so callers assert on it before using the account or the socket.
bool StartedToMenu(ClientHarness& h) {
    h.client().StartUp();
    return h.RunUntil([&] { return h.init().startupResult() == Init::Menu; }, 10);
}

// Runs the client twice on one server with the same stored preferences. The first harness lives in
// an inner block, so it is fully destroyed before the second starts, and only the copied
// preferences and the server's data carry over.
TEST(HokmClientE2ETest, FirstStartCreatesTheAccountAndItsProfileASecondStartReusesIt) {
    e2e::ServerProcess server;
    server.Start();
    auto prefs = std::make_unique<MemoryPrefs>();
    // A setting without a "UID" key is what marks this store as a first run. The start-up has to
    // drop it and then write the device id.
    prefs->SetString("MuteMusic", "1");  // from an install without a device id
    std::string firstUser;
    // The harness takes ownership of the preferences, so what the second run needs is copied here
    // before the first harness goes away.
    std::map<std::string, std::string> kept;
    {
        ClientHarness h(For(server), std::move(prefs));
        ASSERT_TRUE(StartedToMenu(h));
        EXPECT_EQ(h.scenesLoaded, QStringList{"Menu"});
        EXPECT_EQ(h.prefs().GetString("UID", ""), "device-e2e");
        EXPECT_FALSE(h.prefs().HasKey("MuteMusic")) << "a first run clears the store";

        UserProfile& profile = *h.client().myProfile();
        firstUser = h.client().MyUserID().toStdString();
        EXPECT_EQ(profile.userId().toStdString(), firstUser);
        // The avatar field packs seven values separated by '|', for example
        // "0|@|1|0|0|0|0-0-0-0-0-0-0-0-0-0". The size is asserted first because the checks below
        // index into the list.
        const QStringList record = profile.avatarUrl().split('|');
        ASSERT_EQ(record.size(), 7) << profile.avatarUrl().toStdString();
        // The first value may be either of two, so it is checked apart from the remaining six,
        // which are fixed for a new account.
        EXPECT_TRUE(record[0] == "0" || record[0] == "1");
        EXPECT_EQ(record.mid(1), (QStringList{"@", "1", "0", "0", "0", "0-0-0-0-0-0-0-0-0-0"}));
        EXPECT_EQ(profile.timezone(), "0|x");
        EXPECT_EQ(profile.username().size(), 8);
        for (QChar c : profile.username())
            EXPECT_NE(RandomHelper::Chars.find(static_cast<char>(c.unicode())), std::string_view::npos);
        EXPECT_TRUE(profile.displayName().startsWith("کاربر"));

        EXPECT_EQ(h.init().loadingTxt(), "100%");
        EXPECT_DOUBLE_EQ(h.init().loadingValue(), 1.0);
        EXPECT_EQ(h.init().tableConfigs(), Init::kDefaultTableConfigs) << "the server's default stakes";
        EXPECT_TRUE(h.client().configs().online);
        EXPECT_TRUE(h.client().socketConnected());
        EXPECT_GT(h.client().serverTicks(), 0) << "the clock has ticked during the start-up's waits";
        // Set again after the start-up, because the first run cleared the earlier value. This one
        // is expected to survive the second start.
        h.prefs().SetString("MuteMusic", "1");
        for (const char* key : {"UID", "MuteMusic"}) kept[key] = h.prefs().GetString(key, "");
    }
    // The same store again: the device id and the account are reused.
    auto again = std::make_unique<MemoryPrefs>();
    for (const auto& [key, value] : kept) again->SetString(key, value);
    // The options carry a different device id on purpose: the stored "UID" has to win over it,
    // otherwise the second start would log in as a new user.
    ClientHarness h(For(server, "another-device-id"), std::move(again));
    ASSERT_TRUE(StartedToMenu(h));
    EXPECT_EQ(h.client().MyUserID().toStdString(), firstUser);
    // The session has to come from a login to the existing account, not from creating one.
    EXPECT_FALSE(h.client().session()->created());
    EXPECT_EQ(h.prefs().GetString("UID", ""), "device-e2e");
    EXPECT_EQ(h.prefs().GetString("MuteMusic", ""), "1") << "a known device keeps its preferences";
}

// The server is given its minimum version when it is constructed, so each case starts its own
// server and its own client.
TEST(HokmClientE2ETest, TheServersMinimumVersionStopsAtMaintenanceOrAForcedUpdate) {
    struct Case {
        int forceVer;
        int buildVersion;
        Init::StartupResult result;
    };
    // A minimum of 9999 means maintenance, even though build 10000 is higher. Otherwise the build
    // is compared with the minimum: 4 is below 5 and must update, while 5 equals 5 and may go on
    // to the menu.
    const Case cases[] = {
        {9999, 10000, Init::ServerMaintenance},  // maintenance even for a newer build
        {5, 4, Init::ForceUpdate},
        {5, 5, Init::Menu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("forceVer " + std::to_string(c.forceVer) + ", build " + std::to_string(c.buildVersion));
        e2e::ServerProcess server(nlohmann::json{{"force_ver", c.forceVer}});
        server.Start();
        HarnessOptions options = For(server);
        options.buildVersion = c.buildVersion;
        ClientHarness h(options);
        h.client().StartUp();
        // Waits for any final result instead of the expected one, so a wrong outcome shows up as a
        // clear mismatch below and not as a timeout.
        ASSERT_TRUE(h.RunUntil([&] { return h.init().startupResult() != Init::Starting; }, 10));
        EXPECT_EQ(h.init().startupResult(), c.result);
        EXPECT_EQ(h.client().configs().forceVer, c.forceVer);
        EXPECT_EQ(h.init().serverUpdatePanelVisible(), c.result == Init::ServerMaintenance);
        EXPECT_EQ(h.init().forceUpdatePanelVisible(), c.result == Init::ForceUpdate);
        h.Advance(5);  // final for the run: nothing retries
        EXPECT_EQ(h.scenesLoaded, c.result == Init::Menu ? QStringList{"Menu"} : QStringList{});
        // A stopped start-up leaves the bar at 80%; only the way to the menu fills it.
        EXPECT_EQ(h.init().loadingTxt(), c.result == Init::Menu ? "100%" : "80%");
        EXPECT_FALSE(h.client().startupRunning());
        if (c.result == Init::ForceUpdate) {
            // Despite its name, the button opens the store page and makes no quit request.
            h.init().OnBTN_QuitInForceUpdate();
            EXPECT_EQ(h.openedUrls, QStringList{"https://store.example/bazaar/hokm"});
            EXPECT_EQ(h.quitRequests, 0) << "the app stays open";
        }
    }
}

// The relay stands between client and server, so connections can be refused and later allowed
// while the server itself keeps running.
TEST(HokmClientE2ETest, AnUnreachableServerMakesTheStartUpRetryEverySecondAndRecover) {
    e2e::ServerProcess server;
    server.Start();
    TcpRelay relay(server.Port());
    relay.SetRefusing(true);
    HarnessOptions options = For(server);
    options.port = relay.port();
    ClientHarness h(options);
    LogRecorder log;
    bool eventLoopRan = false;
    // A zero-delay timer fires only when the Qt event loop gets a turn. The flag therefore shows
    // that the failing start-up waits without blocking the loop.
    QTimer::singleShot(0, [&] { eventLoopRan = true; });

    h.client().StartUp();
    h.Settle();
    EXPECT_EQ(log.Count(StartupSequence::kFailurePrefix), 1);
    // The first attempt has already failed here, so the times of the later attempts are measured
    // from this point on the manual clock.
    const double start = h.scheduler().Now();
    for (int attempt = 2; attempt <= 4; ++attempt) {
        // Moves to 0.1 s before the attempt is due, then 0.2 s on, to just after it. For attempt 2
        // that is start + 0.9 with one failure logged, then start + 1.1 with two. Working from the
        // start time keeps the steps from drifting.
        h.Advance(start + (attempt - 1) - 0.1 - h.scheduler().Now());
        EXPECT_EQ(log.Count(StartupSequence::kFailurePrefix), attempt - 1);
        h.Advance(0.2);
        EXPECT_EQ(log.Count(StartupSequence::kFailurePrefix), attempt) << "one new attempt a second";
    }
    EXPECT_TRUE(eventLoopRan);
    EXPECT_EQ(h.init().loadingTxt(), "10%") << "the bar stays where it was";
    EXPECT_EQ(h.init().startupResult(), Init::Starting);

    // StartUp is not called again: the retry loop that is already running has to get through by
    // itself.
    relay.SetRefusing(false);
    ASSERT_TRUE(h.RunUntil([&] { return h.init().startupResult() == Init::Menu; }, 10));
    EXPECT_EQ(h.scenesLoaded, QStringList{"Menu"});
}

// Plays the same cut twice, since the client reports it differently: the menu shows its loading
// panel, while a running game is told through OnDisconnectedServer.
TEST(HokmClientE2ETest, ASocketCutReconnectsAfterTheRetry) {
    for (bool onTable : {false, true}) {
        SCOPED_TRACE(onTable ? "on the table screen" : "in the main menu");
        e2e::ServerProcess server;
        server.Start();
        TcpRelay relay(server.Port());
        HarnessOptions options = For(server);
        options.port = relay.port();
        ClientHarness h(options);
        testing::RecordingGame game;
        h.client().onlineManager = &game;
        ASSERT_TRUE(StartedToMenu(h));
        // Set only after the menu is reached, so the start-up itself runs the same way in both
        // rounds.
        Init::isInGame = onTable;
        h.currentScene = onTable ? "GameOnline" : "Menu";

        // Refusal has to be on before the cut. The other way round, the first reconnection could
        // succeed at once and the retry delay would never be seen.
        relay.SetRefusing(true);  // the first attempt fails
        relay.CutAll();
        h.Settle();
        EXPECT_FALSE(h.client().socketConnected());
        EXPECT_EQ(h.client().menuLoadingShown(), !onTable);
        EXPECT_EQ(game.disconnections, onTable ? 1 : 0);
        // Connections are allowed again at 0.1 s, but the client stays offline at 2.9 s and is
        // connected at 3.2 s. It therefore kept to its 3 s retry and did not notice the relay any
        // earlier.
        h.Advance(0.1);
        relay.SetRefusing(false);
        h.Advance(2.8);
        EXPECT_FALSE(h.client().socketConnected()) << "the next attempt comes 3 s after the first";
        h.Advance(0.3);
        EXPECT_TRUE(h.client().socketConnected());
        EXPECT_EQ(h.client().menuLoadingShown(), !onTable) << "until the loop sees the socket connected";
        // One more interval lets the reconnect loop run again, see the connected socket and hide
        // the panel.
        h.Advance(3);
        EXPECT_FALSE(h.client().menuLoadingShown());
        // Still a single report: the failed first attempt must not tell the game about the same
        // cut again.
        EXPECT_EQ(game.disconnections, onTable ? 1 : 0);
        // Asks the server too, since a socket the client believes is connected proves little
        // unless the server counts the player as online.
        const std::vector<ApiUser> me = h.Await(h.client().GetUsers({h.client().MyUserID().toStdString()}));
        ASSERT_EQ(me.size(), 1u);
        EXPECT_TRUE(me[0].online);
        // The flag is static and outlives the harness, so it is put back before the next round or
        // test.
        Init::isInGame = false;
    }
}

TEST(HokmClientE2ETest, QuittingClosesTheSocketCleanly) {
    e2e::ServerProcess server;
    server.Start();
    ClientHarness h(For(server));
    ASSERT_TRUE(StartedToMenu(h));
    // The id is taken while the client is still connected, for the lookups after quitting.
    const std::string me = h.client().MyUserID().toStdString();
    Init::instance()->OnBTN_QuitApp();
    ASSERT_TRUE(h.RunUntil([&] { return !h.client().socketConnected(); }, 5));
    EXPECT_EQ(h.quitRequests, 1);
    bool offline = false;
    // The server handles the close in its own time, so its answer is polled up to 20 times instead
    // of being expected at once.
    for (int tries = 0; tries < 20 && !offline; ++tries) {
        const std::vector<ApiUser> users = h.Await(h.client().GetUsers({me}));
        offline = users.size() == 1 && !users[0].online;
    }
    EXPECT_TRUE(offline) << "the server saw the socket close";
    // Longer than the 3 s reconnect delay, so a retry loop still running after the quit would have
    // shown itself by now.
    h.Advance(4);
    EXPECT_FALSE(h.client().socketConnected()) << "no reconnection after quitting";
}

// The steps build on one another and their order matters: 1000 coins at first, 900 after a stake
// of 100, 850 after an update of -50. Every later check relies on 850 being left.
TEST(HokmClientE2ETest, EveryWalletProcedureKeepsTheServersAnswer) {
    e2e::ServerProcess server;
    server.Start();
    ClientHarness h(For(server));
    ASSERT_TRUE(StartedToMenu(h));
    HokmClient& client = h.client();
    // Must come before GetWallet, which is the call that makes the wallet ready.
    EXPECT_FALSE(client.walletReady()) << "the start-up does not read the wallet";

    std::optional<Wallet> wallet = h.Await(client.GetWallet());
    ASSERT_TRUE(wallet.has_value());
    EXPECT_EQ(wallet->coins, 1000);
    EXPECT_TRUE(client.walletReady());
    EXPECT_EQ(client.myWallet()->coins(), 1000);

    EXPECT_EQ(h.Await(client.Wallet_StartGame(100)), 900);
    const Wallet spent = h.Await(client.Wallet_Update(-50, 0, 0));
    EXPECT_TRUE(spent.success);
    EXPECT_EQ(spent.coins, 850);
    EXPECT_EQ(client.myWallet()->coins(), 850);
    // A refusal comes back as a default Wallet, not as an exception, so callers have to look at
    // the result. The local copy must not be overwritten by that empty value.
    const Wallet refused = h.Await(client.Wallet_Update(5000, 0, 0));  // no credit the server owes
    EXPECT_EQ(refused, Wallet{});
    EXPECT_EQ(client.myWallet()->coins(), 850) << "a refusal leaves the copy as it was";
    // Claiming a win without a finished match gives the refusal constant in place of a coin
    // balance.
    EXPECT_EQ(h.Await(client.Wallet_EndGame(180, 20, 10)), WalletService::kEndGameRefused) << "no finished match";
    EXPECT_EQ(h.Await(client.Wallet_Changename(0)), 1);
    // The same call is made twice in a row: the first claim is granted, and the second must be
    // refused because no time has passed on the clock.
    EXPECT_EQ(h.Await(client.Wallet_AfterGetDailyReward()), 2) << "the first claim";
    EXPECT_EQ(h.Await(client.Wallet_AfterGetDailyReward()), WalletService::kDailyRewardRefused)
        << "not yet due again";
    EXPECT_FALSE(client.IsVip());
}

// Several features write to one shared account record, so each write has to leave the others'
// parts alone. The test changes the avatar, then the results, then the wallet figures, and checks
// the earlier values after each step.
TEST(HokmClientE2ETest, ProfileWritesKeepTheOtherFieldsAndOtherPlayersReadThem) {
    e2e::ServerProcess server;
    server.Start();
    ClientHarness h(For(server, "device-a"));
    ASSERT_TRUE(StartedToMenu(h));
    HokmClient& client = h.client();
    // A snapshot from before the first write, against which the untouched fields are compared.
    const ApiUser before = client.myProfile()->record();

    // Only the avatar id is set; the fields left unset must keep their stored values.
    ProfileUpdate avatar;
    avatar.avatarID = "5";
    ASSERT_TRUE(h.Await(client.UpdateProfile(false, avatar)));
    // The expected text is the old record with its first part replaced, so a change to any of the
    // other six parts fails the comparison.
    QStringList expected = QString::fromStdString(before.avatar_url).split('|');
    expected[0] = "5";
    EXPECT_EQ(client.myProfile()->avatarUrl(), expected.join('|'));
    EXPECT_EQ(client.myProfile()->record().username, before.username);
    EXPECT_EQ(client.myProfile()->record().display_name, before.display_name);
    EXPECT_EQ(client.myProfile()->timezone(), "0|x");

    // The table is static state that the result update reads, so it is set before both calls and
    // put back to 0 afterwards.
    Init::table = 2;
    // Neither update is awaited, so Settle lets the first finish before the second builds on its
    // result. The second call's -1 takes back the loss counted by the first, leaving one win, no
    // loss and 0 + 10 = 10 trophies. The trophies are stored in the timezone field, which goes
    // from "0|x" to "10|x".
    client.UpdateWinLoseTroghy(0, 1, 0);  // a started game counts as a loss
    h.Settle();
    client.UpdateWinLoseTroghy(1, -1, 10);  // ... until it is won
    h.Settle();
    Init::table = 0;
    EXPECT_EQ(client.myProfile()->winLoseString(), "1-0-0-0-1-0-0-0-0-0");
    EXPECT_EQ(client.myProfile()->trophies(), 10);
    EXPECT_EQ(client.myProfile()->timezone(), "10|x");

    // The wallet has to be read first, because the coins copied into the profile come from it.
    ASSERT_TRUE(h.Await(client.GetWallet()));
    client.UpdateWalletInProfile(7);
    h.Settle();
    EXPECT_EQ(client.myProfile()->level(), 7);
    EXPECT_EQ(client.myProfile()->coin(), 1000);
    EXPECT_FALSE(client.myProfile()->vip());
    // The avatar chosen at the beginning has survived both later writes.
    EXPECT_EQ(client.myProfile()->avatarID(), 5);

    // Another device id makes this a second account on the same server, so the reads below are of
    // somebody else's profile.
    ClientHarness other(For(server, "device-b"), h);
    ASSERT_TRUE(StartedToMenu(other));
    const std::string me = client.MyUserID().toStdString();
    // The computer player is left out and the repeated id is looked up once, so three ids give one
    // result.
    const std::vector<ApiUser> found = other.Await(other.client().GetProfiles({"ai_1", me, me}));
    ASSERT_EQ(found.size(), 1u);
    // Asserted before the call to at, which throws when the key is missing.
    ASSERT_EQ(other.client().receivedProfiles().count(me), 1u);
    EXPECT_EQ(other.client().receivedProfiles().at(me).avatar_url, client.myProfile()->avatarUrl().toStdString());
    const std::vector<ApiUser> again = other.Await(other.client().GetProfiles({me, "ai_2"}));
    EXPECT_TRUE(again.empty()) << "cached and computer ids are not looked up";
    EXPECT_EQ(other.client().receivedProfiles().count("ai_2"), 0u);
}

// A trophy field in the old form cannot be added to, so the whole result update has to be given
// up: neither the counters nor the trophies may change.
TEST(HokmClientE2ETest, ALegacyTrophyFieldStopsTheWinLossWrite) {
    e2e::ServerProcess server;
    server.Start();
    ClientHarness h(For(server));
    ASSERT_TRUE(StartedToMenu(h));
    ApiAccountUpdate legacy;
    // Written straight through the account call, because a new account starts with "0|x" and would
    // not have the old form.
    legacy.timezone = "-";
    h.Await(h.client().UpdateAccount(legacy));
    // The empty update changes no field of its own; the assertion after it makes sure the local
    // profile now shows the old form before the real check starts.
    ASSERT_TRUE(h.Await(h.client().UpdateProfile(false, {})));
    ASSERT_TRUE(h.client().myProfile()->legacyTrophies());
    const QString record = h.client().myProfile()->avatarUrl();
    // Created only now, so messages from the preparation cannot satisfy the check below.
    LogRecorder log;
    h.client().UpdateWinLoseTroghy(0, 1, 0);
    h.Settle();
    EXPECT_TRUE(log.Contains("UpdateWinLoseTroghy"));
    EXPECT_EQ(h.client().myProfile()->avatarUrl(), record);
    EXPECT_EQ(h.client().myProfile()->timezone(), "-");
}

TEST(HokmClientE2ETest, DeletingTheAccountClearsThePreferencesAndQuits) {
    e2e::ServerProcess server;
    server.Start();
    ClientHarness h(For(server));
    ASSERT_TRUE(StartedToMenu(h));
    // A second preference shows that the whole store is cleared and not just the device id.
    h.prefs().SetString("MuteSfx", "1");
    LogRecorder log;
    h.Await(h.client().DeleteAccount());
    EXPECT_EQ(h.quitRequests, 1);
    EXPECT_TRUE(log.Contains("AccountDeleted"));
    EXPECT_FALSE(h.prefs().HasKey("UID"));
    EXPECT_FALSE(h.prefs().HasKey("MuteSfx"));
    // The login has to throw; reaching the next statement means the account was found. Checking
    // for 404 tells a missing account apart from other server errors.
    try {
        h.Await(h.client().client()->AuthenticateCustom("device-e2e", false));
        ADD_FAILURE() << "the account is still there";
    } catch (const GameServerError& e) {
        EXPECT_EQ(e.httpStatus(), 404);
    }
}

// The "once a run" flag is static and so shared by both clients in this process. Setting it to
// false before a job stands for a fresh run; without that, the second client's job would be
// skipped.
TEST(HokmClientE2ETest, TheRecentlyOnlineJobAddsThePlayerOnceARun) {
    e2e::ServerProcess server;
    server.Start();
    ClientHarness a(For(server, "device-a"));
    ClientHarness b(For(server, "device-b"), a);
    ASSERT_TRUE(StartedToMenu(a));
    ASSERT_TRUE(StartedToMenu(b));
    const std::string idA = a.client().MyUserID().toStdString();
    const std::string idB = b.client().MyUserID().toStdString();

    HokmClient::syncedLastOnlinePlayers = false;
    a.Await(a.client().RunRecentlyOnlineJob());
    EXPECT_EQ(a.client().lastOninePlayers, std::vector<std::string>{idA});
    HokmClient::syncedLastOnlinePlayers = false;
    b.Await(b.client().RunRecentlyOnlineJob());
    EXPECT_EQ(b.client().lastOninePlayers, (std::vector<std::string>{idA, idB}));
    // The flag is still set from the job before, so this one adds nothing. The list is then read
    // again from the server to show that the player was not saved twice.
    b.Await(b.client().RunRecentlyOnlineJob());  // once a run
    b.Await(b.client().GetOninePlayers());
    EXPECT_EQ(b.client().lastOninePlayers, (std::vector<std::string>{idA, idB}));

    // A fresh run for a player already on the list: the own id is taken out of the local copy
    // only, leaving {idB}, while the other client still reads both ids from the server.
    HokmClient::syncedLastOnlinePlayers = false;
    a.Await(a.client().RunRecentlyOnlineJob());  // already listed: dropped locally, nothing saved
    EXPECT_EQ(a.client().lastOninePlayers, std::vector<std::string>{idB});
    b.Await(b.client().GetOninePlayers());
    EXPECT_EQ(b.client().lastOninePlayers, (std::vector<std::string>{idA, idB}));
    // Leaves the static flag as later tests expect to find it.
    HokmClient::syncedLastOnlinePlayers = false;
}

TEST(HokmClientE2ETest, ASessionNearItsEndIsRenewedOnceForCallsInFlightTogether) {
    e2e::ServerProcess server;
    server.Start();
    // Declared before the harness, which is given a pointer to it, so the clock is destroyed after
    // its user.
    ManualRealClock clock;
    HarnessOptions options = For(server);
    options.realClock = &clock;
    ClientHarness h(options);
    ASSERT_TRUE(StartedToMenu(h));
    // The same session object is renewed in place. The old token texts are therefore copied first,
    // and the new ones are read through this pointer afterwards.
    SessionPtr session = h.client().session();
    const std::string token = session->token();
    const std::string refresh = session->refreshToken();

    // Leaves 10 seconds of the session's life, close enough to the end for the next call to renew
    // it first.
    clock.Advance(session->lifetimeSeconds() - 10);
    std::optional<Wallet> first, second;
    // Captures nothing and takes its objects as parameters, so the coroutine does not depend on
    // the lambda object; both results outlive the calls because Settle runs before they go out of
    // scope.
    auto read = [](HokmClient& c, std::optional<Wallet>& out) -> Task<> { out = co_await c.GetWallet(); };
    // Both reads are spawned before the scheduler gets to run them to the end, so the second meets
    // a renewal that is already under way.
    h.scheduler().Spawn(read(h.client(), first));
    h.scheduler().Spawn(read(h.client(), second));
    h.Settle();
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value()) << "both calls waited for the one renewal";
    EXPECT_NE(session->token(), token);
    EXPECT_NE(session->refreshToken(), refresh);
    EXPECT_EQ(session->userId(), h.client().MyUserID().toStdString());
}

}  // namespace
}  // namespace hokm::client
