#include "gameserver/config/CommandLine.h"

#include <cstdlib>
#include <filesystem>

#include "gameserver/config/ConfigFile.h"

namespace hokm::server {

namespace {

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/hokm-server";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/hokm-server";
    return "hokm-data";
}

int ParseThreads(const std::string& text) {
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(text) < 1 || std::stoi(text) > 64)
        throw ConfigError("--threads needs a number from 1 to 64, got \"" + text + "\"");
    return std::stoi(text);
}

std::int64_t ParseTestClock(const std::string& text) {
    if (text.empty() || text.size() > 15 || text.find_first_not_of("0123456789") != std::string::npos ||
        std::stoll(text) < 1)
        throw ConfigError("--test-clock needs a time in milliseconds since 1970, got \"" + text + "\"");
    return std::stoll(text);
}

bool IsLoopback(const std::string& address) {
    return address == "::1" || address.rfind("127.", 0) == 0;
}

}  // namespace

std::string CommandLine::Usage() {
    return "usage: hokm-server [--listen ADDRESS:PORT] [--data DIR] [--config FILE] [--threads N]\n"
           "                   [--database FILE|postgresql://...] [--redis redis://HOST:PORT] [--test-clock MS]\n"
           "  --listen   address and port to serve on (default 127.0.0.1:33080; port 0 picks a free one)\n"
           "  --data     folder of config.json and hokm.db, created when missing\n"
           "             (default $XDG_DATA_HOME/hokm-server)\n"
           "  --config   settings file (default DIR/config.json)\n"
           "  --threads  network threads (default: cores, at most 4)\n"
           "  --database SQLite file (default hokm.db in DIR) or a PostgreSQL address\n"
           "             (postgresql://USER[:PASSWORD]@HOST:PORT/DB; the password may come from PGPASSWORD instead)\n"
           "  --redis    Redis of the cluster this node joins (default: none, a node alone)\n"
           "  --test-clock  tests only, loopback only: server time stands still at MS (ms since 1970)\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> value;
        if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        if (flag == "--help" || flag == "-h") {
            line.help = true;
            continue;
        }
        if (flag != "--listen" && flag != "--data" && flag != "--config" && flag != "--threads" &&
            flag != "--test-clock" && flag != "--database" && flag != "--redis")
            throw ConfigError("unknown flag \"" + args[i] + "\"");
        if (!value) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) throw ConfigError(flag + " needs a value");
            value = args[++i];
        }
        if (value->empty()) throw ConfigError(flag + " needs a value");
        if (flag == "--listen") {
            ServerConfig probe;
            ConfigFile::ParseListen(*value, probe);
            line.listen = *value;
        } else if (flag == "--data") {
            line.dataDir = *value;
        } else if (flag == "--config") {
            line.configPath = *value;
        } else if (flag == "--database") {
            line.database = *value;
        } else if (flag == "--redis") {
            if (value->rfind("redis://", 0) != 0) throw ConfigError("--redis needs a redis://HOST:PORT address");
            line.redis = *value;
        } else if (flag == "--threads") {
            line.threads = ParseThreads(*value);
        } else {
            line.testClockMs = ParseTestClock(*value);
        }
    }
    return line;
}

ServerConfig CommandLine::Load() const {
    ServerConfig config;
    config.dataDir = dataDir.value_or(DefaultDataDir());
    std::error_code error;
    std::filesystem::create_directories(config.dataDir, error);
    if (error) throw ConfigError("cannot create data folder " + config.dataDir + ": " + error.message());
    ConfigFile::LoadOrCreate(configPath.value_or(config.dataDir + "/config.json"), config);
    if (listen) ConfigFile::ParseListen(*listen, config);
    if (threads) config.threads = *threads;
    if (database) config.database = *database;
    if (redis) config.cluster.redis = *redis;
    if (testClockMs) {
        // A clock that stands still never expires a session: never on an address others can reach.
        if (!IsLoopback(config.listenAddress))
            throw ConfigError("--test-clock is for tests on a loopback address, not " + config.listenAddress);
        config.testClockMs = *testClockMs;
    }
    return config;
}

}  // namespace hokm::server
