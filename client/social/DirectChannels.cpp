/*
 * Answers from the preferences when a friend's channel id is there; on a miss it joins, stores the
 * id and leaves, so the next call needs no server.
 */
#include "client/social/DirectChannels.h"

#include "client/server/HokmClient.h"
#include "platform/Prefs.h"

namespace hokm::client {

std::optional<std::string> DirectChannels::Stored(const hokm::Prefs& prefs, const std::string& userId) {
    std::optional<std::string> id = prefs.GetString(Key(userId));
    // An empty stored value counts as none, so Ensure joins instead of returning it.
    if (id && id->empty()) return std::nullopt;
    return id;
}

void DirectChannels::Store(hokm::Prefs& prefs, const std::string& userId, const std::string& channelId) {
    prefs.SetString(Key(userId), channelId);
}

Task<std::string> DirectChannels::Ensure(HokmClient& client, std::string userId) {
    if (std::optional<std::string> stored = Stored(client.prefs(), userId)) co_return *stored;
    Task<ChatChannel> join = client.JoinFriendChat(userId, true);
    const ChatChannel channel = co_await join;
    // Stored before leaving: if the leave throws, the id is already kept.
    Store(client.prefs(), userId, channel.id);
    Task<> leave = client.LeaveChannel(channel.id);
    co_await leave;
    co_return channel.id;
}

}  // namespace hokm::client
