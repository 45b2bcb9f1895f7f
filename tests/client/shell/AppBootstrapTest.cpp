/*
 * Starts the whole app inside the test process with prefs in memory and a clock the tests move by
 * hand. AppBootstrap::Start either leaves a window, a loaded scene and running services, or
 * returns false and fills the list of problems. The other tests cover a scene name the loader
 * doesn't know and the figures gathered while frames are drawn.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "client/platform/AppServices.h"
#include "client/platform/CardDesignLibrary.h"
#include "client/platform/FrameDriver.h"
#include "client/shell/AppBootstrap.h"
#include "client/shell/RunStats.h"
#include "client/shell/SceneLoader.h"
#include "client/shell/SoundManager.h"
#include "platform/Log.h"
#include "platform/MemoryPrefs.h"
#include "client/shell/Init.h"

namespace hokm::client {
namespace {

// Offline leads straight to the table without a server, and the manual clock makes time pass only
// through Advance. Five rounds differ from the usual three, so finding 5 in Init proves that the
// option got through.
AppOptions TestOptions() {
    AppOptions options;
    options.offline = true;
    options.manualClock = true;
    options.sound = false;
    options.rounds = 5;
    return options;
}

// Gives null both when the window has no loader and when the loader holds no item. The app must
// have started, since the window is used unchecked.
QQuickItem* SceneItem(AppBootstrap& app) {
    auto* loader = app.window()->findChild<QQuickItem*>("sceneLoader");
    return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
}

TEST(AppBootstrapTest, OpensThePortraitWindowStraightIntoTheOfflineGame) {
    AppBootstrap app(TestOptions(), std::make_unique<MemoryPrefs>());
    QStringList problems;
    ASSERT_TRUE(app.Start(&problems)) << problems.join("\n").toStdString();
    QQuickWindow* window = app.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title(), "حکم");
    EXPECT_EQ(window->size(), QSize(540, 960));
    EXPECT_EQ(app.scenes().currentScene(), "GameOnline");
    EXPECT_NE(SceneItem(app), nullptr);
    EXPECT_FALSE(Init::isOnline);
    EXPECT_EQ(Init::roundCount, 5);
    EXPECT_EQ(&AppServices::instance(), &app.services());
    EXPECT_EQ(SoundManager::instance(), &app.services().sound());
    EXPECT_FALSE(app.services().frameDriver().IsRealTime());  // the test owns the clock

    QFontInfo font(QGuiApplication::font());
    EXPECT_EQ(font.family(), "Noto Sans Arabic");
    EXPECT_TRUE(QFontDatabase::families().contains("Noto Sans Arabic"));

    // Half a second given to the frame driver must reach the scheduler as half a second; the
    // tolerance only covers the rounding of summed frames.
    double before = app.services().scheduler().Now();
    app.services().frameDriver().Advance(0.5);
    EXPECT_NEAR(app.services().scheduler().Now() - before, 0.5, 1e-9);
}

TEST(AppBootstrapTest, ADesignWithMissingCardsStopsTheStartNamingEachCard) {
    QTemporaryDir dir;
    QFile svg(dir.filePath("design0.svg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    // The drawing has a back and no card faces, so each face is missing while the file itself can
    // be read.
    svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="14">)"
              R"(<rect id="back" width="10" height="14"/></svg>)");
    svg.close();
    QString path = svg.fileName();
    auto designs = std::make_shared<CardDesignLibrary>([path](int) { return path; }, 1);

    // Handing over this one-design library puts the incomplete drawing in the place of the app's
    // own cards.
    AppBootstrap app(TestOptions(), std::make_unique<MemoryPrefs>(), designs);
    QStringList problems;
    EXPECT_FALSE(app.Start(&problems));
    EXPECT_EQ(app.window(), nullptr);
    // Four suits of thirteen ranks, numbered 2 to 14, make 52 problems. The start doesn't stop at
    // the first missing card, and no window is opened.
    EXPECT_EQ(problems.size(), 52);
    EXPECT_EQ(problems.first(), "Card_0/Clubs_2: card design 0 has no element 2_club");
    EXPECT_TRUE(problems.filter("Card_0/Hearts_14").size() == 1);
}

TEST(AppBootstrapTest, AnUnknownSceneIsLoggedAndTheCurrentOneStays) {
    SceneLoader scenes(nullptr);
    scenes.LoadScene("Menu");
    std::vector<std::string> errors;
    // The sink is shared by the whole process and writes into a local vector, so it is reset
    // before that vector goes away. The text is only a view and is copied to be kept.
    Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    scenes.LoadScene("Shop");
    Log::Reset();
    EXPECT_EQ(scenes.currentScene(), "Menu");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Shop"), std::string::npos);
}

TEST(AppBootstrapTest, StatsReportTheFiguresOnceAFrameWasDrawn) {
    AppBootstrap app(TestOptions(), std::make_unique<MemoryPrefs>());
    QStringList problems;
    ASSERT_TRUE(app.Start(&problems)) << problems.join("\n").toStdString();
    app.window()->show();
    app.window()->grabWindow();  // renders a frame
    QCoreApplication::processEvents();
    // One second at 60 frames a second gives the 60 game frames the report names.
    app.services().frameDriver().Advance(1.0);
    QString report = app.stats()->Report();
    EXPECT_GT(app.stats()->firstFrameMs(), 0.0) << report.toStdString();
    EXPECT_TRUE(report.contains("over 60 game frames")) << report.toStdString();
    EXPECT_GT(RunStats::ResidentMb(), 10.0);
    EXPECT_GE(RunStats::ResidentMb(true), RunStats::ResidentMb());
}

}  // namespace
}  // namespace hokm::client
