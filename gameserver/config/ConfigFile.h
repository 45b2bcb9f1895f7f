#pragma once
// config.json: read with strict checks (unknown keys and wrong types are errors
// naming the key), written with every setting so an operator sees them all.

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "gameserver/config/ServerConfig.h"

namespace hokm::server {

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConfigFile {
public:
    // Applies the file's settings over `config`. A missing file is not an error
    // here; secrets that are absent are generated and the file is (re)written with
    // mode 0600. Throws ConfigError.
    static void LoadOrCreate(const std::string& path, ServerConfig& config);

    static void Apply(const nlohmann::json& json, ServerConfig& config);
    static nlohmann::ordered_json ToJson(const ServerConfig& config);
    static void Write(const std::string& path, const ServerConfig& config);
    // "ADDRESS:PORT" into listenAddress and listenPort.
    static void ParseListen(const std::string& text, ServerConfig& config);
    // Takes away group and other access from a settings file.
    static void KeepPrivate(const std::string& path);
    // 36 letters and digits for the server key, 64 hex digits for the token secret.
    static void GenerateMissingSecrets(ServerConfig& config);
};

}  // namespace hokm::server
