// The whole app offscreen on the manual clock against a real hokm-server on
// a free loopback port (fresh data folder): matchmaking from the menu's
// stake selector, the fall-back to computer players after 22 s, a whole game
// played through the window's drag path and settled with the server, the
// menu showing the result; two games in a row with a second app; a socket
// cut mid-trick and the table rebuilt from the server's game state; the
// search failing at 31 s; leaving mid-game; a played match's deal verified
// on the table and its replay opened from the profile.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <optional>
#include <set>

#include "../../e2e/ServerProcess.h"
#include "../../e2e/TestClient.h"
#include "OnlineDriver.h"
#include "OtherPlayer.h"
#include "TcpRelay.h"
#include "client/account/UserProfile.h"
#include "client/online/DealVerifier.h"
#include "client/online/MatchMembership.h"
#include "client/online/OnlineManager.h"
#include "client/online/ReplayPlayer.h"
#include "client/platform/AppServices.h"
#include "client/platform/GameServerSocket.h"
#include "client/server/HokmClient.h"
#include "client/shell/AppBootstrap.h"
#include "client/shell/Init.h"
#include "client/table/CardContainer.h"
#include "client/table/CardView.h"
#include "client/table/EndGamePanel.h"
#include "client/table/PlayerHud.h"
#include "client/table/PlayerPanels.h"
#include "client/table/ScoreBoard.h"
#include "client/table/TableCards.h"
#include "client/table/TablePanels.h"
#include "client/table/TrickPile.h"
#include "client/table/UIManager.h"
#include "platform/Log.h"
#include "platform/MemoryPrefs.h"
#include "protocol/ServerEvents.h"

namespace hokm::client {
namespace {

using Json = nlohmann::json;
namespace http = boost::beast::http;

// Quick computer players and short pauses; stake 1 is one round long. The
// user's turns go at the frames' pace, which a busy machine slows in real
// time: the server's clocks for a present player are long enough that it
// never plays for the user.
Json FastMatches() {
    return {{"match",
             {{"bot_move_min_ms", 5},
              {"bot_move_max_ms", 15},
              {"hokm_limit_ms", 600000},
              {"turn_limit_ms", 600000},
              {"round_end_pause_ms", 100},
              {"ping_interval_ms", 500},
              {"matchmaker_interval_ms", 100},
              {"matchmaker_max_wait_ms", 300}}},
            {"table_configs",
             {{{"round", 1}, {"enterance", 100}, {"reward", 180}, {"cupReward", 10}, {"xpReward", 20},
               {"cupRewardLoser", 1}, {"xpRewardLoser", 5}},
              {{"round", 5}, {"enterance", 500}, {"reward", 900}, {"cupReward", 20}, {"xpReward", 40},
               {"cupRewardLoser", 2}, {"xpRewardLoser", 10}},
              {{"round", 7}, {"enterance", 2000}, {"reward", 3600}, {"cupReward", 40}, {"xpReward", 80},
               {"cupRewardLoser", 4}, {"xpRewardLoser", 20}},
              {{"round", 7}, {"enterance", 10000}, {"reward", 18000}, {"cupReward", 80}, {"xpReward", 160},
               {"cupRewardLoser", 8}, {"xpRewardLoser", 40}}}}};
}

// The app started against the server, at the open menu. Its device is not
// this machine's, so that another app on the machine is another player.
std::unique_ptr<MemoryPrefs> OwnDevice() {
    auto prefs = std::make_unique<MemoryPrefs>();
    prefs->SetString(HokmClient::kUidKey, "0e2e0e2e0e2e0e2e0e2e0e2e0e2e0e2e");
    return prefs;
}

struct App {
    App(const e2e::ServerProcess& server, int port = 0) : boot(OnlineDriver::Against(server, port), OwnDevice()) {
        QStringList problems;
        started = boot.Start(&problems);
        EXPECT_TRUE(started) << problems.join("\n").toStdString();
        if (started) driver.emplace(boot);
    }
    AppBootstrap boot;
    bool started = false;
    std::optional<OnlineDriver> driver;
};

template <class T>
T Await(OnlineDriver& driver, Task<T> task) {
    std::optional<T> result;
    std::exception_ptr failure;
    auto run = [](Task<T> t, std::optional<T>& out, std::exception_ptr& error) -> Task<> {
        try {
            out.emplace(co_await t);
        } catch (...) {
            error = std::current_exception();
        }
    };
    auto owner = std::make_shared<char>(0);
    AppServices::instance().scheduler().Spawn(run(std::move(task), result, failure), owner);
    EXPECT_TRUE(driver.RunUntil([&] { return result || failure; }, 30));
    if (failure) std::rethrow_exception(failure);
    return std::move(*result);
}

int ServerCoins(OnlineDriver& driver) {
    const std::optional<Wallet> wallet = Await(driver, HokmClient::instance()->GetWallet());
    return wallet ? wallet->coins : -1;
}

QString HudValue(OnlineDriver& driver, const char* name) {
    QQuickItem* item = driver.table().FindItem(name);
    return item ? item->property("value").toString() : QString();
}

bool InGame(OnlineDriver& driver) {
    return driver.scene() == "GameOnline" && driver.online() && driver.online()->round() > 0;
}

// From the menu to the table: the search, the fall-back at 22 s, the
// players found, the countdown.
void SearchUntilTheBotMatch(OnlineDriver& driver) {
    ASSERT_TRUE(driver.ChooseStake(0));
    ASSERT_TRUE(driver.RunUntil([&] { return driver.table().TextOf("matchmakingTxt") == "جستجوی حریف"; }, 2));
    EXPECT_TRUE(driver.table().FindItem("matchmakingPanel")->isVisible());
    // Nobody else searches: at 21 s the search still runs with three empty seats.
    ASSERT_TRUE(driver.RunUntil([&] { return driver.table().TextOf("timerTxt") == "21"; }, 23, 0.1));
    EXPECT_EQ(driver.table().TextOf("matchmakingTxt"), "جستجوی حریف");
    for (int slot = 1; slot < 4; ++slot) EXPECT_EQ(driver.table().TextOf("slotName" + QString::number(slot)), "");
    EXPECT_TRUE(driver.table().FindItem("closeMatchmaking")->isVisible());
    // At 22 s the server's match with computer players: the user and three bots by their identities.
    ASSERT_TRUE(driver.RunUntil([&] { return driver.table().TextOf("timerTxt").contains("ثانیه تا شروع"); }, 3));
    EXPECT_EQ(driver.table().TextOf("slotName0"), HokmClient::instance()->myProfile()->displayName());
    for (int slot = 1; slot < 4; ++slot)
        EXPECT_EQ(driver.table().TextOf("slotName" + QString::number(slot)),
                  QString::fromStdString(Init::selectedBotNames[slot]));
    EXPECT_FALSE(driver.table().FindItem("closeMatchmaking")->isVisible());
    EXPECT_EQ(driver.table().TextOf("timerTxt"), "3 ثانیه تا شروع");
    EXPECT_EQ(driver.table().TextOf("coinTxt"), "180");
    // The deal comes from the server in real time: on a busy machine the frames
    // may run well ahead of it.
    ASSERT_TRUE(driver.RunUntil([&] { return InGame(driver); }, 60, 0.1));
}

TEST(OnlineGameE2ETest, ABotMatchAfterTwentyTwoSecondsIsPlayedToTheEndAndSettledOnce) {
    e2e::ServerProcess server(FastMatches());
    server.Start();
    App app(server);
    ASSERT_TRUE(app.started);
    OnlineDriver& driver = *app.driver;
    SearchUntilTheBotMatch(driver);
    // The table shows the computer players by the identities the search chose.
    UIManager& table = *driver.ui();
    for (int p = 1; p < 4; ++p) {
        ASSERT_TRUE(driver.RunUntil([&] { return table.players()->hud(p).isBot(); }, 5));
        EXPECT_EQ(table.players()->hud(p).nameTxt(),
                  QString::fromStdString(Init::GetBotName(table.players()->hud(p).botName().toStdString())));
    }
    ASSERT_TRUE(driver.PlayToTheEnd()) << driver.failure.toStdString();
    EXPECT_GT(driver.cardsPlayed, 0);
    EXPECT_EQ(driver.refusedDrags, 1);
    EndGamePanel& end = *table.endGamePanel();
    ASSERT_TRUE(driver.RunUntil([&] { return end.settled(); }, 10));
    const bool won = end.win();
    const int expected = 1000 - 100 + (won ? 180 : 0);
    EXPECT_EQ(ServerCoins(driver), expected);
    // The profile counts the game once, at stake 1 (the write is not waited for).
    const UserProfile& profile = *HokmClient::instance()->myProfile();
    const QString counts = won ? "1-0-1-0-0-0-0-0-0-0" : "0-1-0-1-0-0-0-0-0-0";
    EXPECT_TRUE(driver.RunUntil([&] { return profile.winLoseString() == counts; }, 10))
        << profile.winLoseString().toStdString();
    EXPECT_EQ(profile.trophies(), won ? 10 : 0);

    // Back at the menu the header shows the server's balance.
    ASSERT_TRUE(driver.table().ClickItem("returnButton"));
    ASSERT_TRUE(driver.RunUntil([&] { return HudValue(driver, "coinHud") == QString::number(expected); }, 30))
        << HudValue(driver, "coinHud").toStdString();
    // Asking again settles nothing more.
    Await(driver, HokmClient::instance()->Wallet_EndGame(180, 20, 10));
    EXPECT_EQ(ServerCoins(driver), expected);
}

// The other player's account, signed in beside its app: what reaches that
// player, as the server keeps it.
class OtherAccount {
public:
    OtherAccount(const e2e::ServerProcess& server, const QString& deviceId) : port_(server.Port()) {
        const Json session = e2e::HttpClient(port_).Authenticate(server.ServerKey(), deviceId.toStdString());
        authorization_ = "Bearer " + session.value("token", std::string());
    }
    // The senders of the friend requests waiting for the player (notification -2).
    std::vector<std::string> RequestSenders() {
        const e2e::HttpReply reply = Call(http::verb::get, "/v2/notification?limit=100");
        EXPECT_EQ(reply.status, 200u) << reply.body;
        std::vector<std::string> senders;
        if (reply.status != 200u) return senders;
        const Json list = reply.Json();
        for (const Json& n : list["notifications"])
            if (n["code"] == -2) senders.push_back(n["sender_id"]);
        return senders;
    }
    std::string Id() {
        const e2e::HttpReply reply = Call(http::verb::get, "/v2/account");
        return reply.status == 200u ? reply.Json()["user"].value("id", std::string()) : std::string();
    }
    void Decline(const std::string& userId) {
        EXPECT_EQ(Call(http::verb::delete_, "/v2/friend?ids=" + userId).status, 200u);
    }

private:
    // A connection of its own each time: the server closes one left idle
    // for the length of a game.
    e2e::HttpReply Call(http::verb method, const std::string& target) {
        return e2e::HttpClient(port_).Request(method, target, "", authorization_);
    }

    unsigned short port_;
    std::string authorization_;
};

// The screen position of the other person's panel, once the table shows them.
int PositionOf(OnlineDriver& driver, int place) {
    int position = -1;
    driver.RunUntil(
        [&] {
            for (int p = 1; p < 4; ++p) {
                const PlayerHud& hud = driver.ui()->players()->hud(p);
                if (hud.playerIndex() == place && !hud.isBot() && !hud.thisProfile().userId.isEmpty()) position = p;
            }
            return position > 0;
        },
        5);
    return position;
}

// A fixed device id for the other app, so that a test can sign in to its account.
const QString kOtherDevice = "0f2e0f2e0f2e0f2e0f2e0f2e0f2e0f2e";

// The other person of the match, and their place (the humans take the first
// places in the matchmaker's order).
std::pair<std::string, int> OtherPerson(MatchMembership& membership) {
    const std::vector<RealtimePresence> presences = membership.CurrentPresences();
    const bool meFirst = presences[0].user_id == HokmClient::instance()->SessionUserId();
    return {presences[meFirst ? 1 : 0].user_id, meFirst ? 2 : 1};
}

// A second game between the same two apps, from the end panel of the first:
// the other person sits at their seat again, shown as present and playing
// every card themselves, and nothing of this app's seat is played for it.
void PlayAgainWithTheOtherApp(OnlineDriver& driver, const std::string& otherId, const OtherPlayer& other) {
    MatchMembership& membership = HokmClient::instance()->match();
    ASSERT_TRUE(driver.table().ClickItem("returnButton"));
    ASSERT_TRUE(driver.RunUntil([&] { return driver.scene() == "Menu"; }, 30));
    // The other app searches again after its own end panel.
    ASSERT_TRUE(driver.ChooseStake(0));
    ASSERT_TRUE(driver.RunUntil([&] { return membership.ticket().has_value(); }, 2));
    ASSERT_TRUE(OnlineDriver::AwaitNetwork([&] { return membership.CurrentPresences().size() == 2; }, 60));
    ASSERT_TRUE(OnlineDriver::AwaitNetwork(
        [&] {
            driver.Frame();
            return !HokmClient::instance()->matchID.empty();
        },
        30));
    int othersCards = 0, autoPlayed = 0;
    std::set<std::string> seatStates;
    QObject listener;
    QObject::connect(HokmClient::instance()->socket(), &GameServerSocket::matchState, &listener, [&](const MatchData& m) {
        protocol::GenericEvent generic;
        const auto j = protocol::DecodeEvent(m.data, generic);
        if (!j || m.match_id != HokmClient::instance()->matchID) return;
        if (generic.eventName == "seat_state") seatStates.insert(j->value("state", ""));
        if (generic.eventName != "card_played") return;
        if (generic.auto_played) ++autoPlayed;
        if (driver.online() && generic.player != driver.online()->myPlace()) ++othersCards;
    });
    ASSERT_TRUE(driver.AwaitTheDeal());
    UIManager& table = *driver.ui();
    int person = -1;
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            for (int p = 1; p < 4; ++p)
                if (table.players()->hud(p).thisProfile().userId.toStdString() == otherId) person = p;
            return person > 0;
        },
        10));
    const PlayerHud& hud = table.players()->hud(person);
    EXPECT_FALSE(hud.isBot());
    EXPECT_EQ(hud.connectionState(), PlayerHud::Connected);
    ASSERT_TRUE(driver.PlayToTheEnd(30000)) << driver.failure.toStdString();
    EXPECT_TRUE(other.Running());
    EXPECT_EQ(hud.connectionState(), PlayerHud::Connected);
    EXPECT_TRUE(seatStates.empty()) << *seatStates.begin();
    EXPECT_GE(othersCards, 7 * 3);
    EXPECT_EQ(autoPlayed, 0);
    EXPECT_TRUE(driver.RunUntil([&] { return table.endGamePanel()->settled(); }, 10));
}

TEST(OnlineGameE2ETest, TwoPlayersAreMatchedIntoOneGameWithTwoBotsAndSeeEachOthersCards) {
    e2e::ServerProcess server(FastMatches());
    server.Start();
    App app(server);
    ASSERT_TRUE(app.started);
    OnlineDriver& driver = *app.driver;
    // The other player's app starts while this search waits (game time stands still).
    const std::unique_ptr<OtherPlayer> other = driver.SearchWithAnotherApp(server, HOKM_BINARY, kOtherDevice);
    ASSERT_TRUE(other) << driver.failure.toStdString();
    MatchMembership& membership = HokmClient::instance()->match();
    const int otherPlace = OtherPerson(membership).second;
    const int myPlace = 3 - otherPlace;
    // Every card of the other player lands on this table, played by that
    // app (not by the server for a turn that ran out), which had to follow
    // every card of this one to know its turns.
    int othersCards = 0;
    int othersAutoPlayed = 0;
    int landed = 0;
    int tricks = 0;
    // Connected after the client's own handler: the card is on the table by
    // now. The listener goes before what it counts.
    QObject listener;
    QObject::connect(HokmClient::instance()->socket(), &GameServerSocket::matchState, &listener, [&](const MatchData& m) {
        protocol::GenericEvent generic;
        if (!protocol::DecodeEvent(m.data, generic)) return;
        if (generic.eventName == "trick_end") ++tricks;
        if (generic.eventName != "card_played" || generic.player != otherPlace) return;
        ++othersCards;
        if (generic.auto_played) ++othersAutoPlayed;
        const std::string face = generic.card.ToCard().GetSpriteName();
        for (CardView* view : driver.ui()->tableCards()->trickHolder().cards())
            if (view->cardData() && view->cardData()->GetSpriteName() == face) ++landed;
    });
    // The screen shows both people, then the two computer players.
    ASSERT_TRUE(driver.RunUntil([&] { return driver.table().TextOf("timerTxt").contains("ثانیه تا شروع"); }, 5));
    const QString otherName = driver.table().TextOf("slotName" + QString::number(otherPlace - 1));
    EXPECT_FALSE(otherName.isEmpty());
    EXPECT_EQ(driver.table().TextOf("slotName" + QString::number(myPlace - 1)),
              HokmClient::instance()->myProfile()->displayName());
    for (int slot = 2; slot < 4; ++slot)
        EXPECT_EQ(driver.table().TextOf("slotName" + QString::number(slot)),
                  QString::fromStdString(Init::selectedBotNames[slot]));
    ASSERT_TRUE(driver.AwaitTheDeal());
    OnlineManager& game = *driver.online();
    EXPECT_EQ(game.myPlace(), myPlace);
    UIManager& table = *driver.ui();
    ASSERT_TRUE(driver.RunUntil([&] { return table.players()->hud(2).isBot(); }, 5));
    for (int p = 1; p < 4; ++p) {
        const PlayerHud& hud = table.players()->hud(p);
        EXPECT_EQ(hud.isBot(), hud.playerIndex() != otherPlace) << p;
        if (hud.playerIndex() == otherPlace) {
            EXPECT_EQ(hud.nameTxt(), otherName);
        }
    }
    // The other app plays in real time: its turns are awaited as network input.
    // Its pace, not the frames, bounds the game: allow it plenty of table time.
    ASSERT_TRUE(driver.PlayToTheEnd(30000)) << driver.failure.toStdString();
    ASSERT_TRUE(other->Running());
    EXPECT_GE(tricks, 7);
    EXPECT_EQ(othersCards, tricks);
    EXPECT_EQ(othersAutoPlayed, 0);
    EXPECT_EQ(landed, othersCards);

    // The end panel offers a friend request on the other person's row only
    // (an opponent: the first or the second), and it reaches them.
    EndGamePanel& end = *table.endGamePanel();
    ASSERT_TRUE(driver.RunUntil([&] { return end.settled(); }, 10));
    OtherAccount account(server, kOtherDevice);
    const auto [otherId, place] = OtherPerson(membership);
    ASSERT_EQ(account.Id(), otherId);
    const int row = end.opp1Id() == QString::fromStdString(otherId) ? 2 : 3;
    ASSERT_EQ((row == 2 ? end.opp1Id() : end.opp2Id()).toStdString(), otherId);
    const QString rowButton = "addFriendButton" + QString::number(row);
    // Every row shows its player's level.
    for (int r = 0; r < 4; ++r) {
        const QString level = "levelText" + QString::number(r);
        EXPECT_GT(end.levels()[r], 0) << r;
        EXPECT_EQ(driver.table().TextOf(level), QString::number(end.levels()[r])) << r;
        EXPECT_TRUE(driver.table().FindItem(level)->isVisible()) << r;
    }
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(driver.table().FindItem("addFriendButton" + QString::number(r))->isVisible(), r == row) << r;
    ASSERT_TRUE(driver.table().ClickItem(rowButton));
    EXPECT_FALSE(driver.table().FindItem(rowButton)->isVisible());
    ASSERT_TRUE(driver.RunUntil([&] { return driver.online()->sentReqPanel(); }, 5));
    EXPECT_EQ(account.RequestSenders(), std::vector<std::string>{HokmClient::instance()->SessionUserId()});

    PlayAgainWithTheOtherApp(driver, otherId, *other);
}

// The other person's panel offers a friend request; it reaches them once,
// and the end rows offer nothing more.
TEST(OnlineGameE2ETest, AFriendRequestFromTheOtherPersonsPanelReachesThemOnce) {
    e2e::ServerProcess server(FastMatches());
    server.Start();
    App app(server);
    ASSERT_TRUE(app.started);
    OnlineDriver& driver = *app.driver;
    // The other player's app starts while this search waits (game time stands still).
    const std::unique_ptr<OtherPlayer> other = driver.SearchWithAnotherApp(server, HOKM_BINARY, kOtherDevice);
    ASSERT_TRUE(other) << driver.failure.toStdString();
    MatchMembership& membership = HokmClient::instance()->match();
    OtherAccount account(server, kOtherDevice);
    const std::string me = HokmClient::instance()->SessionUserId();
    const auto [otherId, otherPlace] = OtherPerson(membership);
    ASSERT_EQ(account.Id(), otherId);
    ASSERT_TRUE(account.RequestSenders().empty());
    ASSERT_TRUE(driver.AwaitTheDeal());

    const int person = PositionOf(driver, otherPlace);
    ASSERT_GT(person, 0);
    UIManager& table = *driver.ui();
    PlayerHud& hud = table.players()->hud(person);
    const QString button = "playerHud" + QString::number(person) + "FriendButton";
    // The table reads the friend list before it offers the button.
    ASSERT_TRUE(driver.RunUntil([&] { return hud.friendBtnVisible(); }, 5));
    for (int p = 0; p < 4; ++p) EXPECT_EQ(table.players()->hud(p).friendBtnVisible(), p == person) << p;
    ASSERT_TRUE(driver.table().ClickItem(button));
    EXPECT_FALSE(driver.table().FindItem(button)->isVisible());
    // The notice follows the server's answer.
    ASSERT_TRUE(driver.RunUntil([&] { return driver.online()->sentReqPanel(); }, 5))
        << driver.ui()->panels()->messageTxt().toStdString();
    EXPECT_EQ(account.RequestSenders(), std::vector<std::string>{me});
    // Declined: a request sent again would show. A second press sends nothing.
    account.Decline(me);
    ASSERT_TRUE(account.RequestSenders().empty());
    ASSERT_TRUE(driver.RunUntil([&] { return !driver.online()->sentReqPanel(); }, 3));
    hud.OnBTN_SendFriendReq();
    driver.Pass(0.5);
    EXPECT_FALSE(driver.online()->sentReqPanel());
    EXPECT_TRUE(account.RequestSenders().empty());

    ASSERT_TRUE(driver.PlayToTheEnd(30000)) << driver.failure.toStdString();
    EndGamePanel& end = *table.endGamePanel();
    ASSERT_TRUE(driver.RunUntil([&] { return end.settled(); }, 10));
    // Asked at the table already; the other two are computer players.
    for (int row = 1; row <= 3; ++row)
        EXPECT_FALSE(driver.table().FindItem("addFriendButton" + QString::number(row))->isVisible()) << row;
    EXPECT_TRUE(account.RequestSenders().empty());
    EXPECT_TRUE(other->Running());
}

TEST(OnlineGameE2ETest, TheSearchFailsAtThirtyOneSecondsWhenNoMatchCanBeMade) {
    e2e::ServerProcess server(FastMatches());
    server.Start();
    testing::TcpRelay relay(server.Port());
    App app(server, relay.port());
    ASSERT_TRUE(app.started);
    OnlineDriver& driver = *app.driver;
    ASSERT_TRUE(driver.ChooseStake(0));
    ASSERT_TRUE(driver.RunUntil([&] { return driver.table().TextOf("timerTxt") == "20"; }, 22, 0.1));
    // The network goes away before the fall-back, and stays away.
    relay.SetRefusing(true);
    relay.CutAll();
    ASSERT_TRUE(driver.RunUntil([&] { return driver.table().TextOf("timerTxt") == "30"; }, 11));
    EXPECT_EQ(driver.table().TextOf("matchmakingTxt"), "جستجوی حریف");
    ASSERT_TRUE(driver.RunUntil([&] { return driver.table().TextOf("matchmakingTxt") == "حریف پیدا نشد."; }, 2));
    EXPECT_EQ(driver.table().TextOf("timerTxt"), "31");
    EXPECT_TRUE(driver.table().FindItem("closeMatchmaking")->isVisible());
    driver.Pass(5);
    EXPECT_EQ(driver.table().TextOf("timerTxt"), "31");
    EXPECT_EQ(driver.scene(), "Menu");
    // Back online (the menu's loading panel goes), the close button leads out.
    relay.SetRefusing(false);
    ASSERT_TRUE(driver.RunUntil([&] { return !driver.table().FindItem("loadingPanel")->isVisible(); }, 10));
    ASSERT_TRUE(driver.table().ClickItem("closeMatchmaking"));
    driver.Pass(0.2);
    EXPECT_FALSE(driver.table().FindItem("matchmakingPanel")->isVisible());
    EXPECT_TRUE(HokmClient::instance()->matchID.empty());
}

TEST(OnlineGameE2ETest, ASocketCutMidTrickIsRebuiltFromTheServersGameStateAfterTheRetry) {
    // Computer players slow enough that the round outlasts the drop: the
    // server plays the dropped seat at once, and on a loaded machine the cut,
    // the reconnection and the retry take several seconds of real time.
    Json settings = FastMatches();
    settings["match"]["bot_move_min_ms"] = 400;
    settings["match"]["bot_move_max_ms"] = 600;
    e2e::ServerProcess server(settings);
    server.Start();
    testing::TcpRelay relay(server.Port());
    App app(server, relay.port());
    ASSERT_TRUE(app.started);
    OnlineDriver& driver = *app.driver;
    SearchUntilTheBotMatch(driver);
    OnlineManager& game = *driver.online();
    UIManager& table = *driver.ui();
    // Play until a trick is under way with the user's card in it.
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            if (!driver.Step()) return true;
            return driver.cardsPlayed >= 2 && !game.trickCards().empty() && game.trickCards().size() < 4 &&
                   std::find(game.trickPlayers().begin(), game.trickPlayers().end(), game.myPlace()) !=
                       game.trickPlayers().end();
        },
        300));
    ASSERT_FALSE(table.endGamePanel()->shown());
    // What the table shows right after the server's game state is applied
    // (the game goes on at once after it).
    struct Shown {
        std::vector<std::string> hand;
        std::vector<std::pair<int, std::string>> trick;
        int trickObjects = 0;
        QString ourScore;
        std::optional<Suit> hokm;
        int turn = 0;
        bool yourTurn = false;
        int otherHands[3] = {0, 0, 0};
    };
    std::optional<protocol::GameStateData> state;
    Shown shown;
    bool trickEndedSince = false;
    QObject listener;  // goes before what it records
    QObject::connect(HokmClient::instance()->socket(), &GameServerSocket::matchState, &listener, [&](const MatchData& m) {
        protocol::GenericEvent generic;
        auto j = protocol::DecodeEvent(m.data, generic);
        if (!j) return;
        if (generic.eventName == "trick_end") trickEndedSince = true;
        if (generic.eventName != "game_state" || state) return;
        state = protocol::DecodeAs<protocol::GameStateData>(*j);
        trickEndedSince = false;
        for (CardView* view : table.tableCards()->playerHandArea().cards())
            shown.hand.push_back(view->spriteName().toStdString());
        for (std::size_t i = 0; i < game.trickCards().size(); ++i)
            shown.trick.emplace_back(game.trickPlayers()[i], game.trickCards()[i].GetSpriteName());
        shown.trickObjects = table.tableCards()->trickHolder().count();
        shown.ourScore = table.scoreBoard()->team1TotalScoreText();
        shown.hokm = game.HokmSuit();
        shown.turn = game.nextTurn();
        shown.yourTurn = table.panels()->yourTurnPanel();
        for (int p = 1; p < 4; ++p) shown.otherHands[p - 1] = table.tableCards()->hand(p).count();
    });
    // Nothing the server sends from the cut on is dropped as not fitting the game.
    std::vector<std::string> dropped;
    struct RestoreLog {
        Log::Sink sink;
        ~RestoreLog() { Log::SetSink(sink); }
    } restore{Log::SetSink(nullptr)};
    Log::SetSink([&dropped, app = restore.sink](LogLevel level, std::string_view text) {
        if (text.find("match event dropped") != std::string_view::npos) dropped.emplace_back(text);
        if (app) app(level, text);
    });
    const std::size_t handBefore = game.playerCards().size();
    relay.SetRefusing(true);
    relay.CutAll();
    ASSERT_TRUE(driver.RunUntil([&] { return table.panels()->dcPanel(); }, 2));
    EXPECT_TRUE(driver.table().FindItem("retryButton")->isVisible());
    // While the user is away the server plays the seat. Few frames: the drop
    // must end in real time well before the round does.
    driver.RunUntil([] { return false; }, 4, 0.25);
    relay.SetRefusing(false);
    ASSERT_TRUE(driver.RunUntil([&] { return HokmClient::instance()->socketConnected(); }, 10));
    EXPECT_TRUE(table.panels()->dcPanel());
    ASSERT_TRUE(driver.table().ClickItem("retryButton"));
    // A retry that finds the fresh socket gone again brings the panel back,
    // and the user presses it once more. The rejoin and the game state come
    // over the socket in real time, while a frame of the game clock takes far
    // less: the wait is the network's.
    ASSERT_TRUE(driver.AwaitNetwork(
        [&] {
            driver.Frame();
            if (!state && table.panels()->dcPanel() && HokmClient::instance()->socketConnected())
                driver.table().ClickItem("retryButton");
            return state.has_value();
        },
        20));
    EXPECT_FALSE(table.panels()->dcPanel());

    // The table is the server's: the hand, the trick by seat, the game
    // score, the hokm and the turn; the other hands hold one card more.
    std::vector<std::string> served;
    for (const protocol::PlayCard& c : state->hand) served.push_back(c.ToCard().GetSpriteName());
    std::sort(served.begin(), served.end());
    std::sort(shown.hand.begin(), shown.hand.end());
    EXPECT_EQ(shown.hand, served);
    EXPECT_LE(state->hand.size(), handBefore);
    std::vector<std::pair<int, std::string>> trickServed;
    for (const protocol::TrickItem& item : state->trick)
        trickServed.emplace_back(item.player, item.card.ToCard().GetSpriteName());
    EXPECT_EQ(shown.trick, trickServed);
    EXPECT_EQ(shown.trickObjects, static_cast<int>(state->trick.size()));
    const bool firstTeam = game.myPlace() % 2 == 1;
    EXPECT_EQ(shown.ourScore, QString::number(firstTeam ? state->round_wins.teamA : state->round_wins.teamB));
    ASSERT_TRUE(shown.hokm.has_value());
    EXPECT_EQ(SuitName(*shown.hokm), state->trump);
    EXPECT_EQ(shown.turn, state->turn);
    EXPECT_EQ(shown.yourTurn, state->turn == game.myPlace());
    for (int p = 0; p < 3; ++p) EXPECT_EQ(shown.otherHands[p], static_cast<int>(state->hand.size()) + 1) << p;
    // The trick piles follow 0.4 s later, unless a trick has ended meanwhile.
    driver.Pass(UIManager::kScoresDelaySeconds + 0.05);
    if (!trickEndedSince) {
        EXPECT_EQ(table.tableCards()->pile(0).visibleCount(), firstTeam ? state->scores.teamA : state->scores.teamB);
        EXPECT_EQ(table.tableCards()->pile(1).visibleCount(), firstTeam ? state->scores.teamB : state->scores.teamA);
    }

    // And the game goes on to its end from there.
    ASSERT_TRUE(driver.PlayToTheEnd()) << driver.failure.toStdString();
    EXPECT_TRUE(table.endGamePanel()->shown());
    EXPECT_TRUE(dropped.empty()) << dropped.front();
}

TEST(OnlineGameE2ETest, LeavingMidGameResignsThroughTheSideMenusConfirmation) {
    e2e::ServerProcess server(FastMatches());
    server.Start();
    App app(server);
    ASSERT_TRUE(app.started);
    OnlineDriver& driver = *app.driver;
    SearchUntilTheBotMatch(driver);
    ASSERT_TRUE(driver.RunUntil([&] { return !driver.Step() || driver.cardsPlayed >= 1; }, 300));
    const std::string match = HokmClient::instance()->matchID;
    ASSERT_TRUE(driver.table().ClickItem("sideMenuButton"));
    driver.Pass(0.3);
    ASSERT_TRUE(driver.table().ClickItem("exitButton"));
    driver.Pass(0.3);
    EXPECT_EQ(driver.table().TextOf("exitConfirmTxt"), "از بازی خارج می‌شوید؟ بازی باخته حساب می‌شود.");
    ASSERT_TRUE(driver.table().ClickItem("confirmExit"));
    ASSERT_TRUE(driver.RunUntil([&] { return driver.scene() == "Menu"; }, 10));
    // The resignation lost the game: the fee is gone, nothing was paid.
    ASSERT_TRUE(driver.RunUntil([&] { return HudValue(driver, "coinHud") == "900"; }, 10));
    // The match is over on the server: it cannot be joined again.
    HokmClient::instance()->matchID = match;
    EXPECT_FALSE(Await(driver, HokmClient::instance()->ReJoinMatchAfterReconnect()));
}

ReplayPlayer* ReplayOnScreen(OnlineDriver& driver) {
    QQuickItem* screen = driver.table().FindItem("gameOnline");
    return screen ? qobject_cast<ReplayPlayer*>(screen->property("replayPlayer").value<QObject*>()) : nullptr;
}

TEST(OnlineGameE2ETest, APlayedMatchShowsItsDealVerifiedAndReplaysFromTheProfile) {
    e2e::ServerProcess server(FastMatches());
    server.Start();
    App app(server);
    ASSERT_TRUE(app.started);
    OnlineDriver& driver = *app.driver;
    SearchUntilTheBotMatch(driver);
    const QString match = QString::fromStdString(HokmClient::instance()->matchID);
    ASSERT_TRUE(driver.PlayToTheEnd()) << driver.failure.toStdString();
    // The round's seed came with its end: the table marks the deal verified.
    DealVerifier& verifier = *driver.online()->dealVerifier();
    ASSERT_TRUE(driver.RunUntil([&] { return verifier.mark() != DealVerifier::NoMark; }, 10));
    EXPECT_EQ(verifier.mark(), DealVerifier::Verified);
    EXPECT_TRUE(driver.table().FindItem("dealProofMark")->isVisible());
    EXPECT_EQ(driver.table().TextOf("dealProofText"), "پخش کارت‌ها تأیید شد");
    EndGamePanel& end = *driver.ui()->endGamePanel();
    ASSERT_TRUE(driver.RunUntil([&] { return end.settled(); }, 10));
    const int ours = driver.ui()->scoreBoard()->team1TotalScoreText().toInt();
    const int theirs = driver.ui()->scoreBoard()->team2TotalScoreText().toInt();

    // The profile's games list this match; its replay opens on the table.
    ASSERT_TRUE(driver.table().ClickItem("returnButton"));
    ASSERT_TRUE(driver.RunUntil([&] { return driver.scene() == "Menu"; }, 30));
    // The menu opens its pages once it has read the wallet.
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            driver.table().ClickItem("footerBtn4");
            QQuickItem* tab = driver.table().FindItem("profileTab2");
            if (!tab || !tab->isVisible()) return false;
            // The page has slid in.
            const double x = tab->mapToScene(QPointF(tab->width() / 2, 0)).x();
            return x > 0 && x < tab->window()->width();
        },
        30, 0.5));
    driver.Pass(0.5);
    ASSERT_TRUE(driver.table().ClickItem("profileTab2"));
    ASSERT_TRUE(driver.RunUntil([&] { return driver.table().FindItem("recentGame_" + match) != nullptr; }, 30));
    EXPECT_EQ(driver.table().TextOf("recentGameScore"), QString("%1 : %2").arg(ours).arg(theirs));
    ASSERT_TRUE(driver.table().ClickItem("recentGameReplay"));
    ASSERT_TRUE(driver.RunUntil([&] { return driver.scene() == "GameOnline" && ReplayOnScreen(driver); }, 30));
    ReplayPlayer& replay = *ReplayOnScreen(driver);
    ASSERT_TRUE(driver.RunUntil([&] { return replay.active() && replay.round() == 1; }, 10));
    // Four open hands of thirteen, the user's at the bottom; nobody plays but the record.
    driver.Pass(0.5);
    for (int position = 0; position < 4; ++position)
        EXPECT_EQ(driver.ui()->tableCards()->hand(position).count(), 13) << position;
    EXPECT_FALSE(driver.ui()->gameManager());
    ASSERT_TRUE(driver.table().ClickItem("replaySpeed4"));
    ASSERT_TRUE(driver.RunUntil([&] { return replay.finished(); }, 300, 0.05));
    EXPECT_EQ(replay.ourScore(), ours);
    EXPECT_EQ(replay.theirScore(), theirs);
    EXPECT_EQ(driver.ui()->scoreBoard()->team1TotalScoreText().toInt(), ours);
    EXPECT_TRUE(driver.table().FindItem("replayEnd")->isVisible());
    ASSERT_TRUE(driver.table().ClickItem("replayBack"));
    ASSERT_TRUE(driver.RunUntil([&] { return driver.scene() == "Menu"; }, 30));
}

}  // namespace
}  // namespace hokm::client
