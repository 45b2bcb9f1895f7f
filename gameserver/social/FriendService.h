#pragma once
// Friends. Each user keeps one entry per other player, in one of the states
//   0 friends, 1 request sent, 2 request received, 3 blocked.
// Adding sends a request (-2 to the other player), or accepts one already received
// (-3 to its sender); deleting removes a friend, withdraws or declines a request, or
// lifts a block. A player who blocked the caller is left untouched and not told.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameserver/api/AccountService.h"
#include "gameserver/api/NotificationService.h"
#include "gameserver/config/ServerConfig.h"
#include "gameserver/store/Store.h"

namespace hokm::server {

enum FriendEdgeState { kFriends = 0, kRequestSent = 1, kRequestReceived = 2, kBlocked = 3 };

// Codes of the friend and chat notifications.
enum SocialNotification {
    kNotifyDirectChat = -1,
    kNotifyFriendRequest = -2,
    kNotifyFriendAccepted = -3,
};

class FriendService {
public:
    FriendService(Store& store, AccountService& accounts, NotificationService& notifications, const UtcClock& clock,
                  const SocialSettings& settings);

    // Every id and name must name an account other than the caller's; otherwise nothing changes.
    void Add(const std::string& userId, const std::string& username, const std::vector<std::string>& ids,
             const std::vector<std::string>& usernames);
    void Delete(const std::string& userId, const std::vector<std::string>& ids,
                const std::vector<std::string>& usernames);
    void Block(const std::string& userId, const std::vector<std::string>& ids,
               const std::vector<std::string>& usernames);
    // {"friends": [{"user": {...}, "state": 0, "update_time": "..."}], "cursor": "..."}
    nlohmann::json List(const std::string& userId, int limit, std::optional<int> state, const std::string& cursor);

private:
    std::vector<AccountRecord> Targets(const std::string& userId, const std::vector<std::string>& ids,
                                       const std::vector<std::string>& usernames);
    void CheckRoom(const std::string& userId, const char* fullMessage);

    Store& store_;
    AccountService& accounts_;
    NotificationService& notifications_;
    const UtcClock& clock_;
    const SocialSettings& settings_;
};

}  // namespace hokm::server
