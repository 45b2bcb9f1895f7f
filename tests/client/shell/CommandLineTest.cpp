/*
 * Checks the command line at two levels. Refusals and the help text are tested by running the
 * built program, since the exit code and the output streams belong to the behaviour. Accepted
 * options go directly to AppOptionsParser::Parse, whose result holds either an AppOptions or
 * something else, so no window has to open.
 */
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

// Runs the program to its end and collects its exit code and both streams. The offscreen platform
// lets it run without a display. A timeout after ten seconds is recorded as a failure, but a
// result is still returned.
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
    // Several rows look almost right. "05" is refused although it reads as 5, so the text itself
    // must match; --rounds and --level need --offline beside them; an option given twice is an
    // error and the last one doesn't win. Port 0 is a number but lies outside the range, and a key
    // of one space counts as empty.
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
        {{"--level", "hard"}, "--level goes with --offline"},
        {{"--offline", "--level", "expert"}, "--level must be easy, normal or hard, not 'expert'"},
        {{"--offline", "--level", "hard", "--level", "easy"}, "--level is given more than once"},
        {{"--server", "nope"}, "--server must be HOST:PORT, not 'nope'"},
        {{"--server", "localhost:0"}, "--server needs a port from 1 to 65535"},
        {{"--server", "a:1", "--server", "b:2"}, "--server is given more than once"},
        {{"--server-key", " "}, "--server-key must not be empty"},
    };
    for (const Case& c : cases) {
        ProcessResult run = Hokm(c.arguments);
        std::string args = c.arguments.join(' ').toStdString();
        // A refusal has a fixed shape: exit code 2, the reason and a pointer to --help on the
        // error stream, and nothing on standard output, so a script reading that output never gets
        // an error text.
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_TRUE(run.err.contains(c.message)) << args << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("--help")) << args;
        EXPECT_TRUE(run.out.isEmpty()) << args;
    }
}

TEST(CommandLineTest, GoodOptionsGiveTheGameToOpen) {
    using hokm::client::AppOptions;
    using hokm::BotLevel;
    struct Case { QStringList arguments; bool offline; int rounds; bool stats; std::optional<BotLevel> level; };
    // Without --rounds the game has three rounds, and without --level the level stays unset and
    // isn't filled with a default here. A value may follow a space or an equals sign, and long
    // names also work with a single dash.
    const Case cases[] = {
        {{}, false, 3, false, {}},  // the menu
        {{"--offline"}, true, 3, false, {}},
        {{"--offline", "--rounds", "5"}, true, 5, false, {}},
        {{"--offline", "--rounds=7", "--stats"}, true, 7, true, {}},
        {{"-offline", "-rounds", "3"}, true, 3, false, {}},
        {{"--offline", "--level", "hard"}, true, 3, false, BotLevel::Hard},
        {{"--offline", "--level=easy"}, true, 3, false, BotLevel::Easy},
    };
    for (const Case& c : cases) {
        // The program name leads the list, as it does in a real argument list, so that the first
        // option isn't taken for it.
        auto parsed = hokm::client::AppOptionsParser::Parse(QStringList{"hokm"} + c.arguments);
        std::string args = c.arguments.join(' ').toStdString();
        // Stops the test here on a refusal, because std::get on the wrong alternative would throw.
        ASSERT_TRUE(std::holds_alternative<AppOptions>(parsed)) << args;
        const AppOptions& options = std::get<AppOptions>(parsed);
        EXPECT_EQ(options.offline, c.offline) << args;
        EXPECT_EQ(options.rounds, c.rounds) << args;
        EXPECT_EQ(options.stats, c.stats) << args;
        EXPECT_EQ(options.level, c.level) << args;
        EXPECT_FALSE(options.manualClock) << args;
    }
}

TEST(CommandLineTest, TheServerAndItsKeyOverrideTheSettingsFile) {
    using hokm::client::AppOptions;
    // The address is split at the colon into a host and a numeric port. Without these options the
    // host and the key stay empty, which leaves the choice to the settings file.
    auto parsed = hokm::client::AppOptionsParser::Parse(
        {"hokm", "--server", "192.168.1.20:4000", "--server-key", "K3YK3YK3Y"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(parsed));
    const AppOptions& options = std::get<AppOptions>(parsed);
    EXPECT_EQ(options.serverHost, "192.168.1.20");
    EXPECT_EQ(options.serverPort, 4000);
    EXPECT_EQ(options.serverKey, "K3YK3YK3Y");
    auto plain = hokm::client::AppOptionsParser::Parse({"hokm"});
    EXPECT_TRUE(std::get<AppOptions>(plain).serverHost.isEmpty()) << "none given: the settings file's";
    EXPECT_TRUE(std::get<AppOptions>(plain).serverKey.isEmpty());
}

TEST(CommandLineTest, HelpNamesEveryOptionAndSucceeds) {
    ProcessResult run = Hokm({"--help"});
    // Asking for help counts as success, and its text goes to standard output, unlike that of a
    // refusal.
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--offline", "--rounds", "--stats", "--server", "--server-key"})
        EXPECT_TRUE(run.out.contains(option)) << option;
}

}  // namespace
