#pragma once
// The server's flags, and the start-up configuration they lead to.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameserver/config/ServerConfig.h"

namespace hokm::server {

class CommandLine {
public:
    std::optional<std::string> listen;
    std::optional<std::string> dataDir;
    std::optional<std::string> configPath;
    std::optional<int> threads;
    std::optional<std::string> database;
    std::optional<std::string> redis;
    std::optional<std::int64_t> testClockMs;
    bool help = false;

    // Throws ConfigError with a message naming the bad flag.
    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();

    // Creates the data folder when missing, loads (or creates) config.json,
    // then applies the flags over it.
    ServerConfig Load() const;
};

}  // namespace hokm::server
