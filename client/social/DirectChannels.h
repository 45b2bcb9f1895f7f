#pragma once
// The device's record of each friend's direct channel: "ch_" + the
// friend's user id holds the channel's id. A friend without one gets it by
// joining the channel, writing the placeholder into it (the server tells
// the friend by notification -1) and leaving it again.

#include <optional>
#include <string>

#include "platform/Task.h"

namespace hokm {
class Prefs;
}

namespace hokm::client {

class HokmClient;

class DirectChannels {
public:
    static constexpr const char* kKeyPrefix = "ch_";

    static std::string Key(const std::string& userId) { return kKeyPrefix + userId; }
    static std::optional<std::string> Stored(const hokm::Prefs& prefs, const std::string& userId);
    static void Store(hokm::Prefs& prefs, const std::string& userId, const std::string& channelId);
    // The stored channel id, or a new one made as above.
    static Task<std::string> Ensure(HokmClient& client, std::string userId);
};

}  // namespace hokm::client
