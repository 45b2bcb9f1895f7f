// The whole app offscreen on the manual clock: start-up against a real
// hokm-server on a free loopback port (fresh data folder), the loading
// screen, the main menu with the server's wallet and settings, the
// maintenance panel; and an offline run's menu.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <functional>
#include <set>

#include "../../e2e/ServerProcess.h"
#include "TableDriver.h"
#include "client/platform/AppServices.h"
#include "client/platform/Completion.h"
#include "client/platform/FrameDriver.h"
#include "client/server/HokmClient.h"
#include "client/shell/AppBootstrap.h"
#include "client/shell/Init.h"
#include "client/shell/SceneLoader.h"
#include "client/shell/SoundManager.h"
#include "platform/MemoryPrefs.h"
#include "rules/GameManager.h"

namespace hokm::client {
namespace {

// Options for a client of the given server. With the manual clock, game time moves when the driver
// advances it and not with the wall clock. The port and key are copied at the call, so the tests
// start the server first.
AppOptions Against(const e2e::ServerProcess& server) {
    AppOptions options;
    options.manualClock = true;
    options.sound = false;
    options.serverHost = "127.0.0.1";
    options.serverPort = server.Port();
    options.serverKey = QString::fromStdString(server.ServerKey());
    return options;
}

// Takes the network's answers as they arrive (game time stands still
// meanwhile), then runs one frame of game time.
void Frame(TableDriver& driver) {
    // Measures real time, as game time does not move in this loop. A request that stays unanswered
    // holds one frame up for about 15 seconds, after which the frame runs anyway and the caller's
    // own limit decides.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Asked after the events are handled, since the handler of one answer may send the next
        // request; asked before, the loop could end between the two.
        if (NetworkActivity::InFlight() <= 0 || waited.elapsed() > 15000) break;
        // Spends 20 ms in a nested loop that handles what arrives and otherwise sleeps, so waiting
        // for the server does not keep the processor busy.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::WaitForMoreEvents);
    }
    driver.Advance(FrameDriver::kFrameSeconds);
}

// Frames until done() holds; false after maxSeconds of game time.
bool RunUntil(TableDriver& driver, const std::function<bool()>& done, double maxSeconds = 30) {
    // The condition is asked before the time limit: one that already holds costs no frame, and one
    // met by the very last frame still counts.
    for (double t = 0; !done(); t += FrameDriver::kFrameSeconds) {
        if (t >= maxSeconds) return false;
        Frame(driver);
    }
    return true;
}

TEST(MenuE2ETest, StartUpClimbsTheLoadingBarAndOpensTheMenuWithTheServersWallet) {
    e2e::ServerProcess server;
    server.Start();
    AppBootstrap app(Against(server), std::make_unique<MemoryPrefs>());
    QStringList shown;
    // Connected before Start, so the first percentage is recorded too.
    QObject::connect(Init::instance(), &Init::loadingTxtChanged, [&] { shown << Init::instance()->loadingTxt(); });
    QStringList problems;
    ASSERT_TRUE(app.Start(&problems)) << problems.join("\n").toStdString();
    TableDriver driver(app);
    EXPECT_EQ(app.scenes().currentScene(), "Loading");
    ASSERT_NE(driver.FindItem("loadingBar"), nullptr);

    // Besides waiting for the menu, this compares the label on screen with Init's text after every
    // frame, as long as the loading screen, which owns the label, is the current scene.
    ASSERT_TRUE(RunUntil(driver, [&] {
        if (app.scenes().currentScene() == "Loading") {
            EXPECT_EQ(driver.TextOf("loadingTxt"), Init::instance()->loadingTxt());
        }
        return app.scenes().currentScene() == "Menu";
    }));
    // The whole list is compared, so a step that is skipped, repeated or out of order fails.
    EXPECT_EQ(shown, QStringList({"10%", "40%", "60%", "70%", "80%", "90%", "100%"}));

    // The menu reads the wallet: a new account's opening balance.
    ASSERT_TRUE(RunUntil(driver, [&] {
        QQuickItem* coins = driver.FindItem("coinHud");
        return coins && coins->property("value").toString() == "1000";
    }));
    // The coins were waited for; these values must be in place by then, with no further frames run
    // for them.
    EXPECT_EQ(driver.FindItem("gemHud")->property("value").toString(), "0");
    EXPECT_EQ(driver.FindItem("trophyHud")->property("value").toString(), "0");
    EXPECT_EQ(driver.TextOf("lvlTxt"), "1");
    EXPECT_TRUE(driver.TextOf("nameTxt").startsWith("کاربر"));
    EXPECT_FALSE(driver.FindItem("loadingPanel")->isVisible());
    EXPECT_FALSE(driver.FindItem("offlineBlock")->isVisible());
    EXPECT_EQ(Init::myLevel, 1);

    // The server's switches show online play; its stake table fills the selector.
    ASSERT_TRUE(driver.ClickItem("onlineButton"));
    driver.Advance(0.1);
    EXPECT_TRUE(Init::isOnline);
    ASSERT_TRUE(driver.FindItem("tableItem0") && driver.FindItem("tableItem0")->isVisible());
    // The expected amounts come from the table the client holds, not from fixed numbers, so the
    // check is that the selector shows that table, whatever the server's stakes are.
    const TableConfigs& first = Init::instance()->tableConfigs()[0];
    EXPECT_EQ(driver.FindItem("enterTxt")->property("value").toInt(), first.enterance);
    EXPECT_EQ(driver.FindItem("rewardTxt")->property("value").toInt(), first.reward);
}

TEST(MenuE2ETest, APlayerClaimsTheDailyRewardSeesItsCountdownAndMutesTheMusicFromTheSettings) {
    e2e::ServerProcess server;
    server.Start();
    AppBootstrap app(Against(server), std::make_unique<MemoryPrefs>());
    QStringList problems;
    ASSERT_TRUE(app.Start(&problems)) << problems.join("\n").toStdString();
    TableDriver driver(app);
    // The dot shows once the server has answered that a reward is waiting, so the claim cannot be
    // tried before this.
    ASSERT_TRUE(RunUntil(driver, [&] {
        QQuickItem* dot = driver.FindItem("dailyRewardDot");
        return dot && dot->isVisible();
    }));
    // The text is Persian for "ready"; the button in the panel below reads "claim".
    EXPECT_EQ(driver.TextOf("dailyRewardTimer"), "آماده");

    ASSERT_TRUE(driver.ClickItem("dailyRewardButton"));
    driver.Advance(0.3);
    ASSERT_TRUE(driver.FindItem("dailyRewardPanel")->isVisible());
    EXPECT_EQ(driver.TextOf("rewardState0"), "دریافت");
    ASSERT_TRUE(driver.ClickItem("rewardDay0"));
    ASSERT_TRUE(RunUntil(driver, [&] { return !driver.FindItem("dailyRewardPanel")->isVisible(); }));
    // The opening 1000 coins plus 100 for the first day. The panel's closing and the new balance
    // are waited for separately, as one need not come in the same frame as the other.
    ASSERT_TRUE(RunUntil(driver, [&] { return driver.FindItem("coinHud")->property("value").toString() == "1100"; }));
    // A little over a second lets the countdown tick at least once, down from the full 24 hours.
    // The seconds depend on how many frames the waits took, so they are left out of the
    // comparison.
    driver.Advance(1.1);
    EXPECT_TRUE(driver.TextOf("dailyRewardTimer").startsWith("23:59:")) << driver.TextOf("dailyRewardTimer").toStdString();
    EXPECT_FALSE(driver.FindItem("dailyRewardDot")->isVisible());

    // Another page and back home: the check runs again and keeps the lock.
    ASSERT_TRUE(driver.ClickItem("footerBtn4"));
    driver.Advance(0.5);
    ASSERT_TRUE(driver.ClickItem("footerBtn2"));
    driver.Advance(0.6);  // the page slides in
    // Little time has gone by, so the same hour and minute must show again. A reward offered anew
    // would read "ready" instead.
    ASSERT_TRUE(RunUntil(driver, [&] { return driver.TextOf("dailyRewardTimer").startsWith("23:59:"); }, 3));

    ASSERT_TRUE(driver.ClickItem("settingsButton"));
    driver.Advance(0.3);
    ASSERT_TRUE(driver.FindItem("settingsPanel")->isVisible());
    ASSERT_TRUE(driver.ClickItem("musicSwitch"));
    // The switch has to reach both places: the stored preference, which a later start reads, and
    // the sound service running now. The preferences are in memory and new for each test, so the
    // music starts unmuted.
    EXPECT_EQ(app.services().prefs().GetInt("MuteMusic"), 1);
    EXPECT_TRUE(app.services().sound().musicMuted());
    ASSERT_TRUE(driver.ClickItem("closeSettings"));
    driver.Advance(0.3);
    EXPECT_FALSE(driver.FindItem("settingsPanel")->isVisible());
}

TEST(MenuE2ETest, ServerMaintenanceStopsTheStartUpAtItsPanel) {
    // This setting is the one difference from the servers of the tests above, and it brings up the
    // server's own panel, not the forced update panel checked below.
    e2e::ServerProcess server(nlohmann::json{{"force_ver", 9999}});
    server.Start();
    AppBootstrap app(Against(server), std::make_unique<MemoryPrefs>());
    QStringList problems;
    ASSERT_TRUE(app.Start(&problems)) << problems.join("\n").toStdString();
    TableDriver driver(app);
    ASSERT_TRUE(RunUntil(driver, [&] {
        QQuickItem* panel = driver.FindItem("serverUpdatePanel");
        return panel && panel->isVisible();
    }));
    // The condition never holds, so this runs three full seconds of game time and returns false,
    // which is expected and ignored. A retry or a late change of scene would show in the checks
    // that follow.
    RunUntil(driver, [] { return false; }, 3);  // final: nothing retries, the menu never opens
    EXPECT_EQ(app.scenes().currentScene(), "Loading");
    EXPECT_FALSE(driver.FindItem("forceUpdatePanel")->isVisible());
    EXPECT_TRUE(driver.FindItem("serverUpdatePanelQuit")->isVisible());
    EXPECT_FALSE(driver.FindItem("serverUpdatePanelAction")->isVisible());  // no way on but quitting
}

TEST(MenuE2ETest, AnOfflineRunsMenuShowsItsOfflineStateAndStartsTheChosenGame) {
    AppOptions options = OfflineTestOptions();
    AppBootstrap app(options, std::make_unique<MemoryPrefs>());
    QStringList problems;
    ASSERT_TRUE(app.Start(&problems)) << problems.join("\n").toStdString();
    // The menu is loaded directly, where the online tests wait for the loading screen to lead to
    // it.
    app.scenes().LoadScene("Menu");
    TableDriver driver(app);
    driver.Advance(0.1);
    ASSERT_NE(driver.FindItem("menuScreen"), nullptr);
    EXPECT_TRUE(driver.FindItem("offlineBlock")->isVisible());
    EXPECT_TRUE(driver.FindItem("messagePanel")->isVisible());
    EXPECT_EQ(driver.TextOf("messageTxt"), "بازی آفلاین");
    EXPECT_FALSE(driver.FindItem("onlineButton")->isVisible());
    EXPECT_FALSE(driver.FindItem("balances")->isVisible());
    ASSERT_TRUE(driver.ClickItem("messageOk"));
    driver.Advance(0.1);
    EXPECT_FALSE(driver.FindItem("messagePanel")->isVisible());

    // Both are static and shared by the whole process. They are set to values the offline path has
    // to replace, so the checks below cannot pass on leftovers: isOnline must become false, and
    // roundCount 3 and then 5.
    Init::isOnline = true;
    Init::roundCount = 0;
    ASSERT_TRUE(driver.ClickItem("offlineButton"));
    driver.Advance(0.35);
    EXPECT_EQ(Init::roundCount, 3);  // the panel's first showing
    ASSERT_TRUE(driver.ClickItem("roundBtn1"));
    EXPECT_EQ(Init::roundCount, 5);
    // The buttons are numbered from 0, so this is the second of them, chosen before any click.
    EXPECT_TRUE(driver.FindItem("lvlBtn1")->property("chosen").toBool());  // normal until chosen
    ASSERT_TRUE(driver.ClickItem("lvlBtn2"));
    EXPECT_TRUE(driver.FindItem("lvlBtn2")->property("chosen").toBool());
    ASSERT_TRUE(driver.ClickItem("startOffline"));
    driver.Advance(0.1);
    EXPECT_EQ(app.scenes().currentScene(), "GameOnline");
    // Starting the offline game clears the flag set to true above.
    EXPECT_FALSE(Init::isOnline);
    EXPECT_EQ(Init::roundCount, 5);
    ASSERT_NE(driver.game(), nullptr);
    // The level picked on the panel must arrive in the game's own settings, not just change how
    // the button looks.
    EXPECT_EQ(driver.game()->settings.botLevel, BotLevel::Hard);
}

}  // namespace
}  // namespace hokm::client
