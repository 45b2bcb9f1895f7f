#pragma once
// Notifications: stored ones wait for an offline user and are listed and deleted
// by their owner; every notification also goes at once to the user's sockets.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameserver/api/SessionDirectory.h"
#include "gameserver/api/UtcClock.h"
#include "gameserver/store/Store.h"

namespace hokm::server {

class NotificationService {
public:
    NotificationService(Store& store, SessionDirectory& sessions, const UtcClock& clock);

    // Returns the new notification's id.
    std::string Send(const std::string& userId, const std::string& subject, const nlohmann::json& content, int code,
                     const std::string& senderId, bool persistent);
    // The same with the content already written (a record whose key order matters).
    std::string SendText(const std::string& userId, const std::string& subject, std::string contentText, int code,
                         const std::string& senderId, bool persistent);
    nlohmann::json List(const std::string& userId, int limit, const std::string& cursor) const;
    void Delete(const std::string& userId, const std::vector<std::string>& ids);

    static nlohmann::ordered_json ToJson(const NotificationRecord& n, bool persistent);

private:
    Store& store_;
    SessionDirectory& sessions_;
    const UtcClock& clock_;
};

}  // namespace hokm::server
