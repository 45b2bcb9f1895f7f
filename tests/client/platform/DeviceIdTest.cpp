/*
 * Checks the device id, which must be repeatable without revealing its source, and the analytics
 * log, which is read back from disk as JSON lines. Both work on real results: the id of this
 * machine and a file in a temporary folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "client/platform/DeviceId.h"
#include "client/platform/JsonLinesAnalytics.h"

namespace hokm::client {
namespace {

// True for an empty string as well, so callers also check the length.
bool Hex(const std::string& s) { return s.find_first_not_of("0123456789abcdef") == std::string::npos; }

TEST(DeviceIdTest, IsStablePerMachineAndUserAndHidesTheMachineId) {
    const std::string id = DeviceId::Derive("4c4c4544004d", 1000);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(Hex(id));
    EXPECT_EQ(id, DeviceId::Derive("4c4c4544004d", 1000));
    // Changing either the user number or one character of the machine id must change the result.
    EXPECT_NE(id, DeviceId::Derive("4c4c4544004d", 1001));
    EXPECT_NE(id, DeviceId::Derive("4c4c4544004e", 1000));
    EXPECT_EQ(id.find("4c4c4544004d"), std::string::npos);
    const std::string here = DeviceId::ForThisMachine();
    EXPECT_EQ(here.size(), 32u);
    EXPECT_TRUE(Hex(here));
}

TEST(JsonLinesAnalyticsTest, WritesOneJsonLinePerEventWithTheDimension) {
    QTemporaryDir dir;
    // The folder "sub" does not exist yet, so opening the log has to create it.
    JsonLinesAnalytics analytics(dir.filePath("sub/analytics.jsonl"));
    analytics.NewDesignEvent("Game:Start:1");  // before initialising: not recorded
    analytics.Initialize();
    analytics.SetCustomDimension01("Myket");
    analytics.NewDesignEvent("Game:End:2:win");
    QFile file(analytics.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // trimmed() removes the last newline, which would otherwise add an empty entry to the split.
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    const auto last = nlohmann::json::parse(lines[2].toStdString());
    EXPECT_EQ(last["type"], "design");
    EXPECT_EQ(last["event"], "Game:End:2:win");
    EXPECT_EQ(last["dimension01"], "Myket");
    EXPECT_TRUE(last.contains("time"));
}

}  // namespace
}  // namespace hokm::client
