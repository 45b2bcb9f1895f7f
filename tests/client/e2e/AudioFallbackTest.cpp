// The whole app, with sound asked for on a machine whose media backend
// cannot play (no GStreamer plugins, or no audio output): the app starts,
// says once that sound is off and plays the game silently.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "TableDriver.h"
#include "client/platform/AppServices.h"
#include "client/shell/AppBootstrap.h"
#include "platform/Log.h"
#include "platform/MemoryPrefs.h"

namespace hokm::client {
namespace {

TEST(AudioFallbackTest, WithoutAMediaBackendTheGamePlaysSilentlyAfterOneLogLine) {
    const QByteArray before = qgetenv("GST_PLUGIN_SYSTEM_PATH_1_0");
    qputenv("GST_PLUGIN_SYSTEM_PATH_1_0", "/nonexistent");  // no plugin is found
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level != LogLevel::Info) lines.emplace_back(text);
    });

    AppOptions options = OfflineTestOptions();
    options.sound = true;
    options.audioCheckProgram = HOKM_BINARY;
    AppBootstrap app(options, std::make_unique<MemoryPrefs>());
    QStringList problems;
    ASSERT_TRUE(app.Start(&problems)) << problems.join("\n").toStdString();
    // The check runs in a child process; the window is up meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(!app.checkingAudio(), 15000);
    QCoreApplication::processEvents();
    qputenv("GST_PLUGIN_SYSTEM_PATH_1_0", before);

    std::vector<std::string> soundLines;
    for (const std::string& line : lines)
        if (line.find("sound") != std::string::npos) soundLines.push_back(line);
    ASSERT_EQ(soundLines.size(), 1u);
    EXPECT_EQ(soundLines[0].rfind("sound is off: ", 0), 0u) << soundLines[0];

    TableDriver driver(app);
    while (driver.Step() && driver.cardsPlayed < 7) {
    }
    Log::Reset();
    EXPECT_TRUE(driver.failure.isEmpty()) << driver.failure.toStdString();
    EXPECT_EQ(driver.cardsPlayed, 7);
    EXPECT_GE(driver.hokmChoices + driver.cardsPlayed, 7);
}

}  // namespace
}  // namespace hokm::client
