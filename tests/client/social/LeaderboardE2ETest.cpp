// The leaderboard page against a real hokm-server on a fixed clock: ranks
// from settled games, the own row, the period's countdown, which boards are
// read again, the profile card from a row; and the menu's migration of a
// legacy trophy field.
#include <gtest/gtest.h>

#include <QDateTime>

#include "FakeGameServer.h"
#include "SocialFixture.h"
#include "client/account/UserProfile.h"
#include "client/online/LbItem.h"
#include "client/online/LbPanel.h"
#include "client/platform/Completion.h"
#include "client/platform/ObjectListModel.h"
#include "client/social/OthersProfile.h"

namespace hokm::client {
namespace {

using testing::PlayerApp;

// The server's clock stands at 2026-12-29T23:54:30Z (a Tuesday): the day
// ends in 5 minutes 30 seconds, the week (Saturday 00:00) in 3 days, the
// month in 2 days.
std::string TestClock() {
    return std::to_string(QDateTime::fromString("2026-12-29T23:54:30Z", Qt::ISODate).toMSecsSinceEpoch());
}

// "name:score:rank" of each shown row, the top three first.
QStringList Rows(LbPanel& panel) {
    QStringList rows;
    auto add = [&rows](LbItem* row) { rows << row->nameTxt() + ":" + row->scoreTxt() + ":" + row->rankTxt(); };
    for (LbItem* top : {panel.first(), panel.second(), panel.third()})
        if (top->shown()) add(top);
    for (LbItem* row : panel.listParent()->itemsAs<LbItem>()) add(row);
    return rows;
}

QString Name(PlayerApp& p) { return p.client().myProfile()->displayName(); }

class LeaderboardE2ETest : public ::testing::Test {
protected:
    LeaderboardE2ETest() {
        server.Start({"--test-clock", TestClock()});
        alice = std::make_unique<PlayerApp>(server, "alice-device");
        bob = std::make_unique<PlayerApp>(server, "bob-device", alice.get());
        carol = std::make_unique<PlayerApp>(server, "carol-device", alice.get());
        // Month and Week: Alice 10, Carol 2, Bob 1 (the server's clock stands
        // still, so equal scores would rank in no settled order).
        ready = alice->Start() && bob->Start() && carol->Start() && testing::PlayAndSettle(*alice, *bob, "lb") &&
                testing::LoseToTheComputer(*carol) && testing::LoseToTheComputer(*carol);
    }
    // The board as the player's page shows it, with the server's time read just before.
    void Show(PlayerApp& p, int tab) {
        p.Await(p.client().GetServerTime());
        LbPanel& panel = *p.menu().lbPanel();
        if (!panel.inited()) {
            p.OpenPage(MenuFooter::kLeaderboardIndex);
        } else {
            panel.OnBTN_SelectTab(tab);
        }
        p.h().Settle();
        p.h().Advance(0.1);
        ASSERT_EQ(panel.currentTab(), tab);
        EXPECT_FALSE(p.menu().loadingPanel());
    }

    e2e::ServerProcess server;
    std::unique_ptr<PlayerApp> alice, bob, carol;
    bool ready = false;
};

TEST_F(LeaderboardE2ETest, EachBoardRanksTheSettledGamesWithTheOwnRowAndThePeriodsCountdown) {
    ASSERT_TRUE(ready);
    LbPanel& board = *carol->menu().lbPanel();
    struct Case {
        int tab;
        QStringList rows;
        QString own;  // empty: not on the board
        QString timer;
    };
    const QString a = Name(*alice), b = Name(*bob), c = Name(*carol);
    const Case cases[] = {
        {LbPanel::kMonthTab, {a + ":10:1", c + ":2:2", b + ":1:3"}, c + ":2:2", "2روز  5دقیقه "},  // the first opening
        {0, {a + ":1:1"}, "", " 5دقیقه "},                                                    // games won today
        {1, {a + ":10:1", c + ":2:2", b + ":1:3"}, c + ":2:2", "3روز  5دقیقه "},
        {3, {}, "", ""},  // nobody was a VIP
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(LbPanel::kBoards[static_cast<std::size_t>(k.tab)]);
        Show(*carol, k.tab);
        EXPECT_EQ(Rows(board), k.rows);
        EXPECT_EQ(board.myItem()->shown(), !k.own.isEmpty());
        if (!k.own.isEmpty()) {
            LbItem& own = *board.myItem();
            EXPECT_EQ(own.nameTxt() + ":" + own.scoreTxt() + ":" + own.rankTxt(), k.own);
        }
        EXPECT_EQ(board.timerShown(), !k.timer.isEmpty());
        if (!k.timer.isEmpty()) {
            EXPECT_EQ(board.timerTxt(), k.timer);
        }
    }
    EXPECT_TRUE(carol->messages.isEmpty());
}

TEST_F(LeaderboardE2ETest, DayWeekAndMonthAreReadOnceWhileTheMenuIsOpenAndVipEveryTime) {
    ASSERT_TRUE(ready);
    LbPanel& board = *carol->menu().lbPanel();
    Show(*carol, LbPanel::kMonthTab);
    Show(*carol, 0);
    ASSERT_EQ(Rows(board).size(), 1);
    // Dave settles three losses: Month has four players now, Bob fourth.
    PlayerApp dave(server, "dave-device", alice.get());
    ASSERT_TRUE(dave.Start());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(testing::LoseToTheComputer(dave));
    for (int tab : {0, LbPanel::kMonthTab}) {
        board.OnBTN_SelectTab(tab);
        EXPECT_EQ(NetworkActivity::InFlight(), 0) << "kept since its first reading";
        carol->h().Settle();
    }
    EXPECT_EQ(Rows(board).size(), 3);
    EXPECT_EQ(board.listParent()->count(), 0);
    for (int i = 0; i < 2; ++i) {
        board.OnBTN_SelectTab(3);
        EXPECT_GT(NetworkActivity::InFlight(), 0) << "VIP is read at every showing";
        carol->h().Settle();
    }
    // The next menu starts afresh: Dave is rank 4, a row of the list.
    Menu again(Menu::Services{&carol->h().scheduler(), &carol->h().prefs(), nullptr, &carol->client(),
                              &carol->h().init(), {}});
    carol->Await(again.Open());
    again.footer()->OnClickFooterBtn(MenuFooter::kLeaderboardIndex);
    carol->h().Advance(0.5);
    ASSERT_EQ(again.lbPanel()->listParent()->count(), 1);
    LbItem* fourth = again.lbPanel()->listParent()->itemsAs<LbItem>()[0];
    EXPECT_EQ(fourth->rankTxt(), "4");
    EXPECT_EQ(fourth->nameTxt(), Name(*bob));
    EXPECT_EQ(again.lbPanel()->myItem()->rankTxt(), "3");
}

TEST_F(LeaderboardE2ETest, ARowOpensThePlayersProfileCard) {
    ASSERT_TRUE(ready);
    alice->client().UpdateWinLoseTroghy(1, 0, 10);
    ASSERT_TRUE(alice->Until([&] { return alice->client().myProfile()->trophies() == 10; }));
    Show(*carol, LbPanel::kMonthTab);
    LbPanel& board = *carol->menu().lbPanel();
    board.first()->OnBTN_ShowProfile();
    OthersProfile& card = *carol->menu().othersProfile();
    ASSERT_TRUE(card.shown());
    EXPECT_EQ(card.idTxt(), "ID: " + alice->username());
    EXPECT_EQ(card.displayNameTxt(), Name(*alice));
    EXPECT_EQ(card.cupTxt(), "10");
    EXPECT_EQ(card.winTxt(), "1");
    EXPECT_EQ(card.totalGamesTxt(), "1");
    EXPECT_EQ(card.winRateTxt(), "100%");
    EXPECT_EQ(card.lvlTxt(), "1");
    EXPECT_EQ(card.lifetimeTxt(), "کمتر از یک دقیقه") << "an account made this minute";
    card.OnBTN_Close();
    // The own row opens the player's own record.
    board.myItem()->OnBTN_ShowProfile();
    EXPECT_EQ(card.displayNameTxt(), Name(*carol));
}

TEST_F(LeaderboardE2ETest, ALegacyTrophyFieldTakesTheMonthsScoreWhenTheMenuOpens) {
    ASSERT_TRUE(ready);
    PlayerApp erin(server, "erin-device", alice.get());
    ASSERT_TRUE(erin.Start());
    struct Case {
        PlayerApp* player;
        QString trophies;
    };
    for (const Case& c : {Case{carol.get(), "2|x"}, Case{alice.get(), "10|x"}, Case{&erin, "0|x"}}) {
        SCOPED_TRACE(c.trophies.toStdString());
        ApiAccountUpdate legacy;
        legacy.timezone = "-";
        c.player->Await(c.player->client().UpdateAccount(legacy));
        auto reopened = c.player->Reopened(alice.get());
        ASSERT_TRUE(reopened->Start());
        EXPECT_EQ(reopened->client().myProfile()->timezone(), c.trophies);
        EXPECT_EQ(reopened->menu().header()->trophyTxt(), c.trophies.section('|', 0, 0));
    }
}

// A failed read writes nothing: a legacy field is never replaced by 0 because the network failed.
TEST(LegacyTrophiesTest, AFailedMonthReadLeavesTheFieldForTheNextOpening) {
    testing::FakeGameServer server;
    server.accountCreated = false;
    server.user["timezone"] = "-";
    server.SetProcedure("get_wallet_balance", R"({"success":true,"coins":1000,"bors":0,"xp":0,"vip":0})");
    server.SetRoute("GET /v2/leaderboard/Month", [](const testing::FakeGameServer::Request&) {
        return testing::FakeGameServer::Answer{500, R"({"error":"internal","message":"database busy","code":13})"};
    });
    testing::HarnessOptions options;
    options.port = server.port();
    options.serverKey = "K3YK3YK3YK3YK3YK3YK3YK3YK3YK3YK3YK3Y";
    testing::ClientHarness h(options);
    h.client().StartUp();
    ASSERT_TRUE(h.RunUntil([&] { return h.init().startupResult() == Init::Menu; }, 10));
    ASSERT_TRUE(h.client().myProfile()->legacyTrophies());
    Menu menu(Menu::Services{&h.scheduler(), &h.prefs(), nullptr, &h.client(), &h.init(), {}});
    h.Await(menu.Open());
    EXPECT_EQ(server.Count("GET /v2/leaderboard/Month"), 1);
    for (const auto& write : server.RequestsTo("PUT /v2/account"))
        EXPECT_FALSE(write.body.contains("timezone")) << write.body.toStdString();
    EXPECT_TRUE(h.client().myProfile()->legacyTrophies());
    EXPECT_EQ(menu.messageTxt(), "menu.serverError");
    EXPECT_TRUE(menu.opened());
}

}  // namespace
}  // namespace hokm::client
