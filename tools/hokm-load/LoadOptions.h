#pragma once
// hokm-load's command line.

#include <optional>
#include <string>
#include <vector>

namespace hokm::load {

struct LoadOptions {
    std::string host = "127.0.0.1";
    int port = 33080;
    std::vector<int> ports;  // every --server given; players are spread over them in turn
    int players = 100;
    int firstPlayer = 0;  // the first player's number: several tools can share one cluster
    int seconds = 30;
    std::string serverKey;
    int serverPid = 0;  // 0: look for a hokm-server process
    int threads = 2;
    int thinkMinMs = 0;  // a player's pause before each decision
    int thinkMaxMs = 0;
    int stake = 1;
    int rampMs = 0;      // players start spread over this time
    // "match": players matchmake and play; "chat-room": every player joins one room, `senders` of them write.
    std::string scenario = "match";
    int senders = 10;
    int chatIntervalMs = 1000;  // each sender's pause between messages
    std::string room = "load";
    int dailyClaims = 0;  // > 0: instead of matches, each player claims its daily reward this many times at once
    int tables = 0;       // > 0: instead of matches, this many open tables browsed by `browsers` players
    int browsers = 100;
    int giftTables = 0;   // > 0: instead of matches, this many started tables whose players send emoji and gifts
};

// Parses argv; on a fault returns null and sets error to a message for the user.
std::optional<LoadOptions> ParseLoadOptions(const std::vector<std::string>& args, std::string& error);
std::string LoadUsage();

}  // namespace hokm::load
