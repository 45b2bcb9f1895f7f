// The whole app, offscreen, on the manual clock: a three-round offline game
// played to the end panel, seat 0 driven through the window like a user.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QtGlobal>
#include <QQuickItem>
#include <QQuickWindow>

#include "TableDriver.h"
#include "client/platform/AppServices.h"
#include "client/shell/AppBootstrap.h"
#include "client/shell/SceneLoader.h"
#include "client/table/CardModel.h"
#include "client/table/EndGamePanel.h"
#include "client/table/TableCards.h"
#include "client/table/TablePanels.h"
#include "client/table/UIManager.h"
#include "platform/MemoryPrefs.h"
#include "rules/GameManager.h"
#include "client/shell/Init.h"

namespace hokm::client {
namespace {

// What QML reports about our files while it lives: a binding that fails
// (an unknown property, a wrong type) shows only here.
class QmlWarnings {
public:
    QmlWarnings() {
        caught().clear();
        previous() = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message.contains("qrc:/qt/qml/Hokm/")) caught() << message;
            if (previous()) previous()(type, context, message);
        });
    }
    ~QmlWarnings() { qInstallMessageHandler(previous()); }
    static QStringList& caught() {
        static QStringList messages;
        return messages;
    }

private:
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
};

TEST(OfflineGameTest, UserPlaysAWholeThreeRoundGameToTheEndPanel) {
    QmlWarnings qmlWarnings;
    AppOptions options = OfflineTestOptions();
    options.rounds = 3;
    AppBootstrap app(options, std::make_unique<MemoryPrefs>());
    QStringList problems;
    ASSERT_TRUE(app.Start(&problems)) << problems.join("\n").toStdString();

    TableDriver driver(app);
    QElapsedTimer wall;
    wall.start();
    int steps = 0;
    while (driver.Step()) ASSERT_LT(++steps, 20000) << "the game did not end";
    ASSERT_TRUE(driver.failure.isEmpty()) << driver.failure.toStdString();
    UIManager& ui = *driver.ui();
    const GameManager& game = *driver.game();
    EXPECT_EQ(game.currentState, GameState::GameOver);
    EXPECT_GT(driver.cardsPlayed, 0);

    const int ours = game.Team1Score(), theirs = game.Team2Score();
    EXPECT_GE(std::max(ours, theirs), 3);
    EXPECT_LT(std::min(ours, theirs), 3);
    const EndGamePanel& end = *ui.endGamePanel();
    EXPECT_EQ(end.win(), ours > theirs);

    // What the screen shows: the final score from the user's side, no coins
    // offline, the table's trophies, the four players; and the score frames.
    ASSERT_NE(driver.FindItem("endGameCard"), nullptr);
    EXPECT_TRUE(driver.FindItem("endGamePanel")->isVisible());
    // Numbers are kept left to right (a leading mark); the user's score sits on the right.
    EXPECT_EQ(driver.TextOf("finalScore"), QString("\u200E%1 : %2").arg(theirs).arg(ours));
    EXPECT_EQ(driver.TextOf("txtCoinValue"), "0");
    EXPECT_EQ(driver.TextOf("txtCupValue"), "\u200E+" + QString::number(Init::cupReward));
    EXPECT_EQ(end.names(), QStringList({"شما", "یار شما", "حریف1", "حریف2"}));
    EXPECT_EQ(driver.FindItem("team1TotalScore")->property("score").toString(), QString::number(ours));
    EXPECT_EQ(driver.FindItem("team2TotalScore")->property("score").toString(), QString::number(theirs));

    // The screen's bindings held over the whole game.
    EXPECT_TRUE(QmlWarnings::caught().isEmpty()) << QmlWarnings::caught().join("\n").toStdString();

    // The way back leads to the menu scene.
    ASSERT_TRUE(driver.ClickItem("returnButton"));
    driver.Advance(0.1);
    EXPECT_EQ(app.scenes().currentScene(), "Menu");
    std::printf("offline game: %d user cards, %d hokm choices, %d steps, %.1f s wall time\n", driver.cardsPlayed,
                driver.hokmChoices, steps, wall.elapsed() / 1000.0);
}

TEST(OfflineGameTest, AGameAgainstHardComputerPlayersPlaysToTheEndPanel) {
    AppOptions options = OfflineTestOptions();
    options.level = BotLevel::Hard;
    AppBootstrap app(options, std::make_unique<MemoryPrefs>());
    QStringList problems;
    ASSERT_TRUE(app.Start(&problems)) << problems.join("\n").toStdString();
    TableDriver driver(app);
    int steps = 0;
    while (driver.Step()) ASSERT_LT(++steps, 20000) << "the game did not end";
    ASSERT_TRUE(driver.failure.isEmpty()) << driver.failure.toStdString();
    EXPECT_EQ(driver.game()->settings.botLevel, BotLevel::Hard);
    EXPECT_EQ(driver.game()->currentState, GameState::GameOver);
    EXPECT_TRUE(driver.FindItem("endGamePanel")->isVisible());
}

TEST(OfflineGameTest, TheSideMenuMutesTheMusicClosesItselfAndLeavesMidDealCleanly) {
    AppOptions options = OfflineTestOptions();
    AppBootstrap app(options, std::make_unique<MemoryPrefs>());
    QStringList problems;
    ASSERT_TRUE(app.Start(&problems)) << problems.join("\n").toStdString();
    TableDriver driver(app);
    driver.Advance(2.0);
    ASSERT_NE(driver.ui(), nullptr);
    EXPECT_GT(driver.ui()->tableCards()->cards()->rowCount(), 0);

    QQuickItem* sideMenu = driver.FindItem("sideMenu");
    ASSERT_NE(sideMenu, nullptr);
    EXPECT_FALSE(sideMenu->isVisible());
    ASSERT_TRUE(driver.ClickItem("sideMenuButton"));
    EXPECT_TRUE(sideMenu->isVisible());
    EXPECT_FALSE(driver.FindItem("sideMenuButton")->isVisible());
    ASSERT_TRUE(driver.ClickItem("muteButton"));
    EXPECT_EQ(app.services().prefs().GetInt("MuteMusic"), 1);
    EXPECT_EQ(driver.FindItem("muteButton")->property("icon").toString(), "sound_off");
    driver.Advance(10.1);  // it closes itself
    EXPECT_FALSE(sideMenu->isVisible());
    EXPECT_TRUE(driver.FindItem("sideMenuButton")->isVisible());

    ASSERT_TRUE(driver.ClickItem("sideMenuButton"));
    EXPECT_EQ(driver.FindItem("muteButton")->property("icon").toString(), "sound_off");
    ASSERT_TRUE(driver.ClickItem("exitButton"));
    EXPECT_TRUE(driver.FindItem("exitConfirm")->isVisible());
    ASSERT_TRUE(driver.ClickItem("cancelExit"));
    EXPECT_FALSE(driver.FindItem("exitConfirm")->isVisible());
    EXPECT_EQ(app.scenes().currentScene(), "GameOnline");
    ASSERT_TRUE(driver.ClickItem("exitButton"));
    ASSERT_TRUE(driver.ClickItem("confirmExit"));
    driver.Advance(0.1);
    EXPECT_EQ(app.scenes().currentScene(), "Menu");
    // The game's waits and motions went with the screen.
    driver.Advance(30);
    EXPECT_EQ(driver.ui(), nullptr);
    EXPECT_EQ(app.services().scheduler().ActiveSequences(), 0u);
}

}  // namespace
}  // namespace hokm::client
