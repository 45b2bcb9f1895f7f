#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <variant>

#include "client/shell/AppOptionsParser.h"

namespace {

struct ProcessResult {
    int exitCode;
    QString out;
    QString err;
};

ProcessResult Hokm(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(HOKM_BINARY, arguments);
    EXPECT_TRUE(process.waitForFinished(10000)) << arguments.join(' ').toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(CommandLineTest, BadOptionsAreRefusedWithAClearMessage) {
    struct Case { QStringList arguments; const char* message; };
    const Case cases[] = {
        {{"--bogus"}, "Unknown option 'bogus'"},
        {{"--offline", "--rounds", "4"}, "--rounds must be 3, 5 or 7, not '4'"},
        {{"--offline", "--rounds", "three"}, "--rounds must be 3, 5 or 7, not 'three'"},
        {{"--offline", "--rounds", "05"}, "--rounds must be 3, 5 or 7, not '05'"},
        {{"--rounds"}, "Missing value after '--rounds'"},
        {{"--rounds", "5"}, "--rounds goes with --offline"},
        {{"--offline", "now"}, "unexpected argument 'now'"},
        {{"--offline", "--rounds", "5", "--rounds", "7"}, "--rounds is given more than once"},
        {{"--stats=yes"}, "Unexpected value after '--stats'"},
    };
    for (const Case& c : cases) {
        ProcessResult run = Hokm(c.arguments);
        std::string args = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_TRUE(run.err.contains(c.message)) << args << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("--help")) << args;
        EXPECT_TRUE(run.out.isEmpty()) << args;
    }
}

TEST(CommandLineTest, GoodOptionsGiveTheGameToOpen) {
    using hokm::client::AppOptions;
    struct Case { QStringList arguments; bool offline; int rounds; bool stats; };
    const Case cases[] = {
        {{}, false, 3, false},  // the menu
        {{"--offline"}, true, 3, false},
        {{"--offline", "--rounds", "5"}, true, 5, false},
        {{"--offline", "--rounds=7", "--stats"}, true, 7, true},
        {{"-offline", "-rounds", "3"}, true, 3, false},
    };
    for (const Case& c : cases) {
        auto parsed = hokm::client::AppOptionsParser::Parse(QStringList{"hokm"} + c.arguments);
        std::string args = c.arguments.join(' ').toStdString();
        ASSERT_TRUE(std::holds_alternative<AppOptions>(parsed)) << args;
        const AppOptions& options = std::get<AppOptions>(parsed);
        EXPECT_EQ(options.offline, c.offline) << args;
        EXPECT_EQ(options.rounds, c.rounds) << args;
        EXPECT_EQ(options.stats, c.stats) << args;
        EXPECT_FALSE(options.manualClock) << args;
    }
}

TEST(CommandLineTest, HelpNamesEveryOptionAndSucceeds) {
    ProcessResult run = Hokm({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--offline", "--rounds", "--stats"}) EXPECT_TRUE(run.out.contains(option)) << option;
}

}  // namespace
