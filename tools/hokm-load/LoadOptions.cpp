/*
 * Turns the command line into a LoadOptions, or into an error message for the user.
 * ParseLoadOptions looks each flag up in a table of handlers that check the value and store it,
 * and the first failure ends the parsing. Checks that involve several flags, and the reading of
 * the key from the data directory, wait until all arguments are consumed, so the order of the
 * flags does not matter to them.
 */
#include "tools/hokm-load/LoadOptions.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

namespace hokm::load {

namespace {

// Accepts the text only if all of it is a number within min and max, both included. "12x" fails
// because end stops before the x; empty text, a leading space or plus sign, and a value too large
// for int fail too.
std::optional<int> ParseInt(const std::string& text, int min, int max) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
    return value;
}

// Sets key on success and error on failure, never both.
bool ReadKeyFromData(const std::string& dir, std::string& key, std::string& error) {
    std::ifstream in(dir + "/config.json");
    if (!in) {
        error = "cannot read " + dir + "/config.json";
        return false;
    }
    // With exceptions turned off, malformed JSON yields a discarded value, which is not an object
    // and so falls into the same error as a missing key.
    auto config = nlohmann::json::parse(in, nullptr, false);
    if (!config.is_object() || !config.contains("server_key") || !config["server_key"].is_string()) {
        error = dir + "/config.json has no server_key";
        return false;
    }
    key = config["server_key"].get<std::string>();
    return true;
}

}  // namespace

std::string LoadUsage() {
    return "usage: hokm-load --server 127.0.0.1:PORT [--server 127.0.0.1:PORT2 ...] --players N --seconds S\n"
           "                 (--server-key KEY | --data DIR)\n"
           "                 [--server-pid PID] [--threads T] [--think-ms MIN[:MAX]] [--stake 1-4]\n"
           "                 [--ramp-ms MS] [--first-player K] [--scenario match|chat-room] [--senders N]\n"
           "                 [--chat-interval-ms MS] [--room NAME]\n"
           "       hokm-load --server 127.0.0.1:PORT --players N --daily-claims C (--server-key KEY | --data DIR)\n"
           "                 [--threads T]\n"
           "       hokm-load --server 127.0.0.1:PORT --tables N [--browsers B] --seconds S (--server-key KEY | --data DIR)\n"
           "                 [--server-pid PID] [--threads T]\n"
           "       hokm-load --server 127.0.0.1:PORT --gift-tables G --seconds S (--server-key KEY | --data DIR)\n"
           "                 [--threads T]\n";
}

std::optional<LoadOptions> ParseLoadOptions(const std::vector<std::string>& args, std::string& error) {
    LoadOptions o;
    std::string dataDir;
    // Shared by the numeric flags: out changes only when the value is accepted, so a refused value
    // leaves the default in place.
    auto number = [&](const std::string& flag, const std::string& value, int min, int max, int& out) {
        auto parsed = ParseInt(value, min, max);
        if (!parsed) {
            error = flag + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                    ", not '" + value + "'";
            return false;
        }
        out = *parsed;
        return true;
    };
    // The handlers capture o, dataDir and error by reference, so this map must not outlive the
    // call. Each returns false after setting error.
    std::map<std::string, std::function<bool(const std::string&)>> flags = {
        {"--server",
         [&](const std::string& v) {
             auto colon = v.rfind(':');
             if (colon == std::string::npos) {
                 error = "--server needs HOST:PORT, not '" + v + "'";
                 return false;
             }
             o.host = v.substr(0, colon);
             // Endpoint parses the host as a numeric IPv4 address, which the name localhost would
             // fail.
             if (o.host == "localhost") o.host = "127.0.0.1";
             if (o.host != "127.0.0.1") {
                 error = "--server must be a loopback address (127.0.0.1), not '" + o.host + "'";
                 return false;
             }
             // The flag may be repeated: ports collects each port in the order given, while port
             // keeps the last one. Without the flag, ports stays empty and port keeps its default.
             if (!number("--server port", v.substr(colon + 1), 1, 65535, o.port)) return false;
             o.ports.push_back(o.port);
             return true;
         }},
        {"--players", [&](const std::string& v) { return number("--players", v, 1, 200000, o.players); }},
        {"--first-player", [&](const std::string& v) { return number("--first-player", v, 0, 800000, o.firstPlayer); }},
        {"--seconds", [&](const std::string& v) { return number("--seconds", v, 1, 86400, o.seconds); }},
        {"--server-key",
         [&](const std::string& v) {
             o.serverKey = v;
             // The comma expression sets error and then yields false, so an empty value both
             // reports and fails in one return.
             return !v.empty() || (error = "--server-key is empty", false);
         }},
        {"--data",
         [&](const std::string& v) {
             // Only remembers the directory; the file is read after the loop, and only if no key
             // was given directly.
             dataDir = v;
             return true;
         }},
        {"--server-pid", [&](const std::string& v) { return number("--server-pid", v, 1, 1 << 30, o.serverPid); }},
        {"--threads", [&](const std::string& v) { return number("--threads", v, 1, 64, o.threads); }},
        {"--stake", [&](const std::string& v) { return number("--stake", v, 1, 4, o.stake); }},
        {"--ramp-ms", [&](const std::string& v) { return number("--ramp-ms", v, 0, 3600000, o.rampMs); }},
        {"--scenario",
         [&](const std::string& v) {
             o.scenario = v;
             return v == "match" || v == "chat-room" || (error = "--scenario is match or chat-room, not '" + v + "'", false);
         }},
        {"--senders", [&](const std::string& v) { return number("--senders", v, 1, 200000, o.senders); }},
        {"--chat-interval-ms",
         [&](const std::string& v) { return number("--chat-interval-ms", v, 1, 3600000, o.chatIntervalMs); }},
        {"--room",
         [&](const std::string& v) {
             o.room = v;
             return !v.empty() || (error = "--room is empty", false);
         }},
        {"--daily-claims", [&](const std::string& v) { return number("--daily-claims", v, 1, 16, o.dailyClaims); }},
        {"--tables", [&](const std::string& v) { return number("--tables", v, 1, 100000, o.tables); }},
        {"--browsers", [&](const std::string& v) { return number("--browsers", v, 1, 20000, o.browsers); }},
        {"--gift-tables", [&](const std::string& v) { return number("--gift-tables", v, 1, 10000, o.giftTables); }},
        {"--think-ms",
         [&](const std::string& v) {
             auto colon = v.find(':');
             // Without a colon, substr takes the whole text and both bounds become equal: "200"
             // means a fixed pause of 200 ms.
             if (!number("--think-ms", v.substr(0, colon), 0, 60000, o.thinkMinMs)) return false;
             o.thinkMaxMs = o.thinkMinMs;
             // The minimum just parsed is the lower limit here, so "200:500" passes and "500:200"
             // is refused. AfterThinking can therefore rely on the maximum not being below the
             // minimum.
             if (colon != std::string::npos && !number("--think-ms", v.substr(colon + 1), o.thinkMinMs, 60000, o.thinkMaxMs)) {
                 return false;
             }
             return true;
         }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto it = flags.find(flag);
        if (it == flags.end()) {
            error = "unknown flag '" + flag + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        // Takes the next argument as the value even if it looks like a flag: "--seconds --players"
        // is refused as not a whole number. When a single-value flag is repeated, the last one
        // wins.
        if (!it->second(args[++i])) return std::nullopt;
    }
    // A key given by --server-key takes precedence over the data directory, which is then not read
    // at all.
    if (o.serverKey.empty() && !dataDir.empty() && !ReadKeyFromData(dataDir, o.serverKey, error)) return std::nullopt;
    if (o.serverKey.empty()) {
        error = "the server key is needed: --server-key KEY or --data DIR";
        return std::nullopt;
    }
    // Checked for chat-room only, because senders defaults to 10 and a match run with 4 players
    // would otherwise be refused. A chat-room run with fewer than 10 players has to pass --senders
    // as well.
    if (o.scenario == "chat-room" && o.senders > o.players) {
        error = "--senders must not exceed --players";
        return std::nullopt;
    }
    return o;
}

}  // namespace hokm::load
