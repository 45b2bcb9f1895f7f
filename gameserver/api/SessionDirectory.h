#pragma once
// What the account side needs from the realtime side: who is connected, and a
// way to push an envelope to every socket of a user.

#include <string>

namespace hokm::server {

class SessionDirectory {
public:
    virtual ~SessionDirectory() = default;
    virtual bool IsOnline(const std::string& userId) const = 0;
    virtual void SendToUser(const std::string& userId, const std::string& envelopeJson) = 0;
    // Closes every socket of the user (for example when the account is deleted).
    virtual void CloseUser(const std::string& userId, const std::string& reason) = 0;
};

}  // namespace hokm::server
