/*
 * Checks how the server's settings come together from command-line flags and the config.json in
 * the data folder. CommandLine::Parse reads the flags, and Load combines them with the file,
 * generates secrets that are absent and writes the file back. ConfigFile::Apply and ToJson convert
 * between JSON and ServerConfig and are also tested without a disk. Bad input at either stage must
 * end in a ConfigError whose text names the flag or setting.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gameserver/config/CommandLine.h"
#include "gameserver/config/ConfigFile.h"

namespace hokm::server {
namespace {

// Gives a test its own folder and removes it with everything in it at the end of the scope, also
// when an ASSERT returns early.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/hokm-config-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the caller loads it.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(CommandLineTest, ReadsEveryFlagInBothSpellings) {
    const CommandLine line =
        CommandLine::Parse({"--listen", "127.0.0.1:0", "--data=/tmp/d", "--config", "/tmp/c.json", "--threads=2",
                            "--test-clock", "1798000000000"});
    EXPECT_EQ(line.listen, "127.0.0.1:0");
    EXPECT_EQ(line.dataDir, "/tmp/d");
    EXPECT_EQ(line.configPath, "/tmp/c.json");
    EXPECT_EQ(line.threads, 2);
    EXPECT_EQ(line.testClockMs, 1798000000000);
    EXPECT_TRUE(CommandLine::Parse({"--help"}).help);
}

// The expected texts are fragments to be found in the message, so the wording around them may
// change. A flag followed by another flag counts as having no value, and a port with trailing
// letters is refused rather than read as 12.
TEST(CommandLineTest, RejectsBadFlagsWithAMessageNamingThem) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--port", "1"}, "unknown flag \"--port\""},
        {{"--listen"}, "--listen needs a value"},
        {{"--listen", "--data", "x"}, "--listen needs a value"},
        {{"--listen", "localhost"}, "ADDRESS:PORT"},
        {{"--listen", "127.0.0.1:70000"}, "0 to 65535"},
        {{"--listen", "127.0.0.1:12ab"}, "0 to 65535"},
        {{"--threads", "0"}, "--threads needs a number"},
        {{"--data="}, "--data needs a value"},
        {{"stray"}, "unknown flag \"stray\""},
        {{"--test-clock", "soon"}, "--test-clock needs a time"},
        {{"--test-clock", "-5"}, "--test-clock needs a time"},
    };
    for (const auto& [args, expected] : cases) {
        try {
            CommandLine::Parse(args);
            ADD_FAILURE() << "accepted " << args[0];
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

TEST(CommandLineTest, TheTestClockIsRefusedOnAnAddressOthersCanReach) {
    TempDir dir;
    EXPECT_THROW(CommandLine::Parse({"--listen", "0.0.0.0:0", "--data", dir.Path(), "--test-clock", "5"}).Load(),
                 ConfigError);
    EXPECT_EQ(CommandLine::Parse({"--data", dir.Path()}).Load().testClockMs, 0);
    EXPECT_EQ(CommandLine::Parse({"--listen", "127.0.0.1:0", "--data", dir.Path(), "--test-clock", "5"}).Load().testClockMs, 5);
    EXPECT_FALSE(ReadJson(dir.Path() + "/config.json").contains("test_clock")) << "never a stored setting";
}

TEST(ConfigFileTest, FreshDataFolderGetsGeneratedSecretsInAPrivateFileKeptOnRestart) {
    TempDir dir;
    // The folder "new" does not exist yet, so Load has to create it as well as the file.
    CommandLine line = CommandLine::Parse({"--data", dir.Path() + "/new", "--listen", "127.0.0.1:0"});
    const ServerConfig first = line.Load();
    const std::string file = dir.Path() + "/new/config.json";
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask keeps only the permission bits: the owner may read and write, nobody else may do
    // anything.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    EXPECT_EQ(first.serverKey.size(), 36u);
    EXPECT_EQ(first.serverKey.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
              std::string::npos);
    EXPECT_EQ(first.tokenSecret.size(), 64u);
    EXPECT_EQ(first.listenPort, 0);
    EXPECT_EQ(ReadJson(file)["server_key"], first.serverKey);

    // Loading a second time must take the secrets from the file. New ones on each start would
    // invalidate the sessions and server key that clients already hold.
    const ServerConfig second = line.Load();
    EXPECT_EQ(second.serverKey, first.serverKey);
    EXPECT_EQ(second.tokenSecret, first.tokenSecret);
    TempDir other;
    // A second folder gets a different key, which shows that the key is generated and not a
    // built-in default.
    EXPECT_NE(CommandLine::Parse({"--data", other.Path()}).Load().serverKey, first.serverKey);
}

// Load writes the generated secrets into a file that already has settings, so both the loaded
// values and the rewritten file are checked for what was there before.
TEST(ConfigFileTest, PartialFileKeepsItsSettingsAndGainsSecrets) {
    TempDir dir;
    const std::string file = dir.Path() + "/config.json";
    WriteText(file, R"({"match": {"turn_limit_ms": 20}, "features": {"chat": false}, "force_ver": 7})");
    const ServerConfig config = CommandLine::Parse({"--data", dir.Path()}).Load();
    EXPECT_EQ(config.match.turnLimitMs, 20);
    EXPECT_FALSE(config.features.chat);
    EXPECT_EQ(config.forceVer, 7);
    EXPECT_FALSE(config.serverKey.empty());
    EXPECT_EQ(ReadJson(file)["match"]["turn_limit_ms"], 20);
}

TEST(ConfigFileTest, ReadableSecretsFileIsMadePrivate) {
    TempDir dir;
    const std::string file = dir.Path() + "/config.json";
    WriteText(file, R"({"server_key": "abc", "token_secret": "def"})");
    // Set explicitly because the mode of a newly written file depends on the umask of whoever runs
    // the test.
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    const ServerConfig config = CommandLine::Parse({"--data", dir.Path()}).Load();
    EXPECT_EQ(config.serverKey, "abc");
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
}

// The misspelled turn_limt_ms is intended: unknown keys are errors, so a typing mistake cannot
// silently leave a default in force. The table_configs cases mostly pad with empty rows to reach
// the required four, otherwise the row count would be the error. The idle timeout 4294967396 is
// 2^32 + 100; cut to 32 bits it would become 100, the smallest allowed value, and pass unnoticed.
TEST(ConfigFileTest, BadSettingsAreErrorsNamingTheKey) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"force_ver": "1"})", "force_ver must be an integer"},
        {R"({"match": {"turn_limt_ms": 5}})", "unknown setting match.turn_limt_ms"},
        {R"({"table_configs": [{"round": 3}]})", "exactly 4 rows"},
        {R"({"economy": {"daily_rewards": [{"currency": "gold", "amount": 1}]}})", "currency must be"},
        {R"({"table_configs": [{"cupRewardLoser": -5}, {}, {}, {}]})", "cupRewardLoser must be between 0"},
        {R"({"table_configs": [{}, {"bot_level": "expert"}, {}, {}]})",
         "table_configs[1].bot_level must be easy, normal or hard, got \"expert\""},
        {R"({"table_configs": [{}, {}, {"bot_level": 3}, {}]})", "table_configs[2].bot_level must be a string"},
        {R"({"limits": {"ws_message_bytes": 10}})", "ws_message_bytes must be between"},
        {R"({"limits": {"realtime_idle_timeout_ms": 50}})", "limits.realtime_idle_timeout_ms must be between 100"},
        // Past the field's own type, where it would wrap.
        {R"({"limits": {"idle_timeout_ms": 4294967396}})", "limits.idle_timeout_ms must be between 100 and 2147483647"},
        {R"({"social": {"chat_burst": 0}})", "social.chat_burst must be at least"},
        {R"({"listen": "nowhere"})", "ADDRESS:PORT"},
        {R"({"phone": {"sms_text": "your code"}})", "phone.sms_text must contain {code}"},
        {R"({"economy": {"referral_reward": -1}})", "referral_reward must be between 0"},
        {R"([1, 2])", "must be an object"},
    };
    for (const auto& [text, expected] : cases) {
        // A new object for each case, so nothing applied before an error carries over to the next
        // one.
        ServerConfig config;
        try {
            ConfigFile::Apply(nlohmann::json::parse(text), config);
            ADD_FAILURE() << "accepted " << text;
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

// An empty row changes nothing, and a row that sets only another field, like the third, keeps the
// Normal level too.
TEST(ConfigFileTest, StakeRowsWithoutABotLevelPlayNormalAndAGivenLevelIsRead) {
    ServerConfig config;
    ConfigFile::Apply(nlohmann::json::parse(R"({"table_configs": [{}, {"bot_level": "easy"}, {"round": 5}, {}]})"),
                      config);
    EXPECT_EQ(config.stakes[0].botLevel, BotLevel::Normal);
    EXPECT_EQ(config.stakes[1].botLevel, BotLevel::Easy);
    EXPECT_EQ(config.stakes[2].botLevel, BotLevel::Normal);
}

// The file is compared byte for byte after the failed load, so a typing mistake in it never costs
// the owner the settings or secrets it holds.
TEST(ConfigFileTest, MalformedFileIsAnErrorAndIsLeftUntouched) {
    TempDir dir;
    const std::string file = dir.Path() + "/config.json";
    WriteText(file, "{\"force_ver\": 3,");
    EXPECT_THROW(CommandLine::Parse({"--data", dir.Path()}).Load(), ConfigError);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "{\"force_ver\": 3,");
}

// The settings go through dump and parse, the same text form the file has. They are read into a
// fresh ServerConfig, so a field that ToJson left out would show up as its default below.
TEST(ConfigFileTest, WrittenFileReadsBackToTheSameSettings) {
    ServerConfig config;
    config.stakes[2].reward = 4321;
    config.stakes[3].botLevel = BotLevel::Hard;
    config.avatarPrices["99"] = {7, 3};
    config.dailyRewards = {{"card", 1, "2"}, {"gem", 4, ""}};
    config.match.hokmLimitMs = 33;
    config.social.friendLimit = 77;
    config.referralReward = 450;
    // The text has to contain {code}, or Apply would refuse it and the test would end in a
    // ConfigError.
    config.smsText = "Code {code}";
    ServerConfig back;
    ConfigFile::Apply(nlohmann::json::parse(ConfigFile::ToJson(config).dump()), back);
    EXPECT_EQ(back.stakes[2].reward, 4321);
    EXPECT_EQ(back.stakes[3].botLevel, BotLevel::Hard);
    // The stakes must also reach the settings handed to matches, not just the parsed
    // configuration.
    EXPECT_EQ(back.MatchSettingsWithStakes().stakes[3].botLevel, BotLevel::Hard);
    EXPECT_EQ(back.avatarPrices["99"].coin, 7);
    EXPECT_EQ(back.avatarPrices["99"].gem, 3);
    ASSERT_EQ(back.dailyRewards.size(), 2u);
    EXPECT_EQ(back.dailyRewards[0].design, "2");
    EXPECT_EQ(back.match.hokmLimitMs, 33);
    EXPECT_EQ(back.social.friendLimit, 77u);
    EXPECT_EQ(back.referralReward, 450);
    EXPECT_EQ(back.smsText, "Code {code}");
}

}  // namespace
}  // namespace hokm::server
