// The menu's controller and header on the manual clock, with the real
// client objects unconnected: the feature switches, the stake selection,
// the level-up rule and the growing-balance animation.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "RecordingPlayer.h"
#include "client/account/UserProfile.h"
#include "client/account/WalletState.h"
#include "client/platform/AppServices.h"
#include "client/platform/BundledAssets.h"
#include "client/platform/FrameDriver.h"
#include "client/server/HokmClient.h"
#include "client/shell/Init.h"
#include "client/shell/LevelUpPanel.h"
#include "client/shell/Menu.h"
#include "client/shell/MenuHeader.h"
#include "client/shell/SoundManager.h"
#include "platform/MemoryPrefs.h"

namespace hokm::client {
namespace {

// Builds the menu over real services, an Init and a client that all share the app's scheduler and
// prefs, so advancing the frame driver moves the menu's animations as well. Sounds and scene
// changes are only recorded.
class MenuControllerTest : public ::testing::Test {
protected:
    MenuControllerTest() {
        auto s = std::make_unique<RecordingPlayer>();
        // The pointer is kept before ownership moves into the app, so the tests can ask later
        // which clips were played. It is valid while app lives.
        sfx = s.get();
        app = std::make_unique<AppServices>(std::make_unique<MemoryPrefs>(), std::make_unique<RecordingPlayer>(),
                                            std::move(s));
        init = std::make_unique<Init>(Init::Setup{});
        HokmClient::Setup setup;
        setup.prefs = &app->prefs();
        setup.scheduler = &app->scheduler();
        setup.init = init.get();
        client = std::make_unique<HokmClient>(std::move(setup));
        Menu::Services services;
        services.scheduler = &app->scheduler();
        services.prefs = &app->prefs();
        services.sound = &app->sound();
        services.client = client.get();
        services.init = init.get();
        services.loadScene = [this](const QString& scene) { scenes << scene; };
        menu = std::make_unique<Menu>(services);
        // These fields are static and keep what an earlier test left in them, so each test begins
        // by setting them back.
        Init::table = 0;
        Init::isOnline = false;
        Menu::isAfterGameWin = false;
    }
    // Clears the flag even when a test stops at a failed assertion, so the next wallet update
    // elsewhere isn't taken for a win.
    ~MenuControllerTest() override { Menu::isAfterGameWin = false; }

    void Advance(double seconds) { app->frameDriver().Advance(seconds); }
    Wallet WalletOf(int coins, int bors = 0, int xp = 0) {
        Wallet wallet;
        wallet.success = true;
        wallet.coins = coins;
        wallet.bors = bors;
        wallet.xp = xp;
        return wallet;
    }
    int Heard(const char* clip) const { return sfx->Times(BundledAssets::SoundUrl(clip)); }

    // The order matters on the way out: members are destroyed from the last to the first, so the
    // menu goes before the client, Init and the services it was given.
    RecordingPlayer* sfx = nullptr;
    std::unique_ptr<AppServices> app;
    std::unique_ptr<Init> init;
    std::unique_ptr<HokmClient> client;
    std::unique_ptr<Menu> menu;
    QStringList scenes;
};

TEST_F(MenuControllerTest, EachFeatureButtonShowsExactlyWhenItsSwitchIsOn) {
    struct Case { bool online, publicTable, privateTable, chat; };
    // Over the three rows each switch is both on and off, and the same menu receives them all, so
    // a button has to disappear again as well as appear.
    for (Case c : {Case{false, true, true, true}, Case{true, false, false, false}, Case{true, true, false, true}}) {
        ConfigsResponse configs;
        configs.online = c.online;
        configs.public_table = c.publicTable;
        configs.private_table = c.privateTable;
        configs.chat = c.chat;
        menu->ApplyConfigs(configs);
        EXPECT_EQ(menu->onllineBtn(), c.online);
        EXPECT_EQ(menu->publicTableBtn(), c.publicTable);
        EXPECT_EQ(menu->privateTableBtn(), c.privateTable);
        EXPECT_EQ(menu->chatBtn(), c.chat);
    }
    // The stake selection itself still exists without the online button.
    EXPECT_EQ(menu->stakes().size(), 4);
}

TEST_F(MenuControllerTest, AStakeIsChosenOnlyWithItsEntryFeeAndItsLevel) {
    // Listens for the signal that hands the game over to matchmaking; a refused stake must not
    // send it.
    QSignalSpy matchmaking(menu.get(), &Menu::matchmakingRequested);
    Init::myLevel = 2;  // stake rows 0 and 1 open, 2 and 3 locked
    menu->WalletUpdated(WalletOf(300));
    menu->OnOnlineBtn();
    EXPECT_TRUE(Init::isOnline);
    ASSERT_TRUE(menu->selectTable());
    const QList<StakeItem> stakes = menu->stakes();
    EXPECT_FALSE(stakes[1].locked);
    EXPECT_TRUE(stakes[2].locked);
    EXPECT_EQ(stakes[2].reqLevel, Menu::kStakeLevels[2]);

    // Not enough coins: the message and the refusal sound; the row's settings stay copied.
    const TableConfigs& second = init->tableConfigs()[1];
    // Guards the premise: if the second stake cost 300 or less, the refusal below would test
    // nothing.
    ASSERT_GT(second.enterance, 300);
    // The fee is checked after the row's settings were copied to Init, so those already belong to
    // this row although it was refused. Only Init::table tells that no stake was taken: it stays
    // 0.
    menu->OnSelectTable(1);
    EXPECT_TRUE(menu->messagePanel());
    EXPECT_EQ(menu->messageTxt(), "سکه ندارید");
    EXPECT_EQ(Heard("refuse"), 1);
    EXPECT_EQ(Init::enterance, second.enterance);
    EXPECT_EQ(Init::roundCount, second.round);
    EXPECT_EQ(Init::table, 0);
    EXPECT_TRUE(menu->selectTable());
    EXPECT_EQ(matchmaking.count(), 0);

    // A locked row does nothing but say so.
    menu->ShowHideMessage(false);
    // The level is checked before anything is copied, so the fee in Init is still that of the row
    // tried earlier. The refusal sound has now played twice.
    menu->OnSelectTable(3);
    EXPECT_EQ(menu->messageTxt(), "به سطح مورد نیاز نرسیدید");
    EXPECT_EQ(Init::enterance, second.enterance);
    EXPECT_EQ(Heard("refuse"), 2);

    // Affordable: every stake setting copied, stake 1, matchmaking takes over.
    const TableConfigs& first = init->tableConfigs()[0];
    // Rows count from 0 and stakes from 1, so row 0 sets the table to 1 and leaves 0 free to mean
    // no stake.
    menu->OnSelectTable(0);
    EXPECT_EQ(Init::table, 1);
    EXPECT_EQ(Init::roundCount, first.round);
    EXPECT_EQ(Init::enterance, first.enterance);
    EXPECT_EQ(Init::reward, first.reward);
    EXPECT_EQ(Init::cupReward, first.cupReward);
    EXPECT_EQ(Init::xpReward, first.xpReward);
    EXPECT_EQ(Init::cupRewardLoser, first.cupRewardLoser);
    EXPECT_EQ(Init::xpRewardLoser, first.xpRewardLoser);
    EXPECT_FALSE(menu->selectTable());
    EXPECT_EQ(matchmaking.count(), 1);
    EXPECT_EQ(Heard("click"), 1);
}

TEST_F(MenuControllerTest, OnlyALaterRiseOfTheLevelInARunShowsTheLevelUpPanelOnce) {
    // Level 0 means that no level is known yet in this run. The first wallet then only sets the
    // level, otherwise each start of the app would congratulate the player on an old level.
    Init::myLevel = 0;  // a new run
    MenuHeader& header = *menu->header();
    const QList<int> thresholds = init->levelReqXp();
    // The level is one more than the index of the last threshold reached: thresholds[3] gives
    // level 4 and thresholds[4] gives level 5.
    header.UpdatePanel(WalletOf(0, 0, thresholds[3]));  // level 4 straight away
    EXPECT_EQ(Init::myLevel, 4);
    EXPECT_FALSE(header.levelUpPanel()->shown());
    // One point more stays within the same level, so the panel must not appear.
    header.UpdatePanel(WalletOf(0, 0, thresholds[3] + 1));
    EXPECT_FALSE(header.levelUpPanel()->shown());
    header.UpdatePanel(WalletOf(0, 0, thresholds[4]));
    EXPECT_TRUE(header.levelUpPanel()->shown());
    EXPECT_EQ(header.levelUpPanel()->lvlTxt(), "5");
    Advance(2.1);
    header.levelUpPanel()->OnBTN_Close();
    // Init::myLevel already holds 5 from the update that opened the panel, so the same points are
    // no rise and the closed panel stays closed.
    header.UpdatePanel(WalletOf(0, 0, thresholds[4]));  // the same level again
    EXPECT_FALSE(header.levelUpPanel()->shown());
    EXPECT_EQ(Init::myLevel, 5);
}

TEST_F(MenuControllerTest, TheHeaderShowsTheProfileTheLevelBarAndTheVipMark) {
    ApiUser me;
    me.id = "u1";
    me.display_name = "کاربر4242";
    // Both texts pack several values between bars, and the header uses the first of each: 7
    // becomes the avatar, and 35 from the timezone field becomes the trophy count.
    me.avatar_url = "7|@|3|0|0|0|0-0-0-0-0-0-0-0-0-0";
    me.timezone = "35|x";
    client->myProfile()->Assign(me);
    const QList<int> thresholds = init->levelReqXp();
    menu->header()->UpdatePanel(WalletOf(10, 4, thresholds[1] + 30));
    menu->WalletUpdated(WalletOf(10, 4, thresholds[1] + 30));
    const MenuHeader& header = *menu->header();
    EXPECT_EQ(header.nameTxt(), "کاربر4242");
    EXPECT_EQ(header.avatar(), 7);
    EXPECT_EQ(header.trophyTxt(), "35");
    EXPECT_EQ(header.lvlTxt(), "2");
    // The bar counts within the level: level 2 starts at thresholds[1], so 30 points beyond it
    // read as 30 out of the distance to thresholds[2].
    const int span = thresholds[2] - thresholds[1];
    EXPECT_EQ(header.xpTxt(), QString("30/%1").arg(span));
    EXPECT_DOUBLE_EQ(header.xpFill(), 30.0 / span);
    EXPECT_FALSE(header.vip());  // no VIP time, and the server clock unread

    me.timezone = "-";  // a record from before trophies keeps what was shown
    client->myProfile()->Assign(me);
    // The dash holds no number, so the trophy text is left as it was and not set to zero.
    menu->header()->UpdatePanel(WalletOf(10, 4, 0));
    EXPECT_EQ(header.trophyTxt(), "35");
}

TEST_F(MenuControllerTest, AGrowingBalanceFliesIconsInStepsAndEndsOnTheNewValue) {
    struct Case { int from, to, icons, firstStep; };
    // The icons follow the increase up to ten and share it evenly. A rise of 7 sends 7 icons worth
    // 1 each, so 101 comes first; a rise of 250 sends 10 worth 25 each, so 1025 comes first.
    for (Case c : {Case{100, 107, 7, 101}, Case{1000, 1250, 10, 1025}}) {
        // The old menu goes first and a fresh one takes its place, so the second case doesn't
        // start from the first case's balance.
        menu = nullptr;
        Menu::Services services;
        services.scheduler = &app->scheduler();
        services.prefs = &app->prefs();
        services.client = client.get();
        services.init = init.get();
        menu = std::make_unique<Menu>(services);
        // The first balance a menu receives is written at once, because there is no earlier number
        // to count up from.
        menu->WalletUpdated(WalletOf(c.from));
        EXPECT_EQ(menu->header()->coinTxt(), QString::number(c.from));
        QSignalSpy flights(menu.get(), &Menu::resourceFlight);
        QStringList shown;
        QObject listening;  // ends the connection with this case
        QObject::connect(menu->header(), &MenuHeader::coinTxtChanged, &listening,
                         [&] { shown << menu->header()->coinTxt(); });
        menu->WalletUpdated(WalletOf(c.to));
        EXPECT_EQ(menu->header()->coinTxt(), QString::number(c.from));  // the old number first
        // Four seconds of game time let the last icon land, so the final number and the full icon
        // count can be checked.
        Advance(4);
        EXPECT_EQ(flights.count(), c.icons) << c.to;
        EXPECT_EQ(flights[0][0].toInt(), static_cast<int>(Currency::coin));
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.first(), QString::number(c.firstStep));
        EXPECT_EQ(shown.last(), QString::number(c.to));
        EXPECT_EQ(menu->header()->coinTxt(), QString::number(c.to));
    }
    // Shrinking or unchanged: written at once, no icons.
    QSignalSpy flights(menu.get(), &Menu::resourceFlight);
    // The menu still shows 1250 from the last case, so 900 is a drop; sending 900 again is no
    // change. A fresh spy counts the icons from here.
    menu->WalletUpdated(WalletOf(900));
    EXPECT_EQ(menu->header()->coinTxt(), "900");
    menu->WalletUpdated(WalletOf(900));
    Advance(2);
    EXPECT_EQ(flights.count(), 0);
}

TEST_F(MenuControllerTest, AWinsRewardIsShownArrivingAndANoticeCutsTheAnimationToItsEnd) {
    menu->WalletUpdated(WalletOf(500));
    Init::reward = 180;
    Menu::isAfterGameWin = true;
    QSignalSpy flights(menu.get(), &Menu::resourceFlight);
    // The balance stays at 500, so only the flag tells that 180 of it are new. The header steps
    // back to 500 - 180 = 320 and counts up again, and the flag is cleared so the reward is shown
    // once.
    menu->WalletUpdated(WalletOf(500));  // the reward is already in the server's balance
    EXPECT_FALSE(Menu::isAfterGameWin);
    EXPECT_EQ(menu->header()->coinTxt(), "320");
    Advance(0.5);
    EXPECT_GT(flights.count(), 0);
    // Stopping halfway must not leave a number from the middle of the count, so the header jumps
    // to the final 500 as the notice appears.
    menu->OnBTN_Soon();  // stops the menu's animations
    EXPECT_EQ(menu->header()->coinTxt(), "500");
    EXPECT_TRUE(menu->notifPanel());
    EXPECT_EQ(menu->notifTxt(), "بزودی...");
    // The count taken at the stop must not grow later: no icon may still take off after the
    // animation was cut. The notice itself is up at 1.4 s and gone by 1.6 s.
    const int launched = flights.count();
    Advance(1.4);
    EXPECT_TRUE(menu->notifPanel());
    Advance(0.2);
    EXPECT_FALSE(menu->notifPanel());
    EXPECT_EQ(flights.count(), launched);
    EXPECT_EQ(menu->header()->coinTxt(), "500");
}

TEST_F(MenuControllerTest, TheOfflineButtonOpensTheOptionsAndStartLoadsTheTable) {
    Init::isOnline = true;
    // With no round count chosen yet, opening the offline options has to fill in three.
    Init::roundCount = 0;
    Init::reward = 150;  // left by a table game before
    menu->OnOfflineBtn();
    EXPECT_FALSE(Init::isOnline);
    EXPECT_TRUE(menu->offlinePanel()->shown());
    EXPECT_EQ(Init::roundCount, 3);
    // The round buttons stand for 3, 5 and 7 by index, so 2 means seven rounds; index 2 of the
    // levels is Hard.
    menu->offlinePanel()->OnClick_RoundBtn(2);
    menu->offlinePanel()->OnClick_LvlBtn(2);
    // Overwrites the level after the button was pressed, so finding Hard afterwards proves that
    // Start applies the panel's own choice.
    Init::botLevel = BotLevel::Normal;
    menu->offlinePanel()->OnClick_Start();
    EXPECT_EQ(scenes, QStringList{"GameOnline"});
    EXPECT_EQ(Init::roundCount, 7);
    EXPECT_EQ(Init::botLevel, BotLevel::Hard);
    EXPECT_EQ(Init::table, 0);
    EXPECT_EQ(Init::reward, 0) << "the table would show a reward an offline game never pays";
}

}  // namespace
}  // namespace hokm::client
