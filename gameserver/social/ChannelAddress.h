#pragma once
// What a chat channel is: a room by name, the direct channel of two users, or a
// group's channel. Its id is stable text the clients keep: "1.NAME" for a room,
// "2.LOW.HIGH" for two user ids in byte order, "3.GROUP" for a group.

#include <optional>
#include <string>

namespace hokm::server {

enum class ChannelType { Room = 1, Direct = 2, Group = 3 };

class ChannelAddress {
public:
    static ChannelAddress Room(const std::string& name);
    static ChannelAddress Direct(const std::string& userA, const std::string& userB);
    static ChannelAddress Group(const std::string& groupId);
    // Nothing for text that is no channel id.
    static std::optional<ChannelAddress> Parse(const std::string& id);
    // A room name or group id: 1 to 64 bytes without control characters.
    static bool ValidLabel(const std::string& label);

    ChannelType Type() const { return type_; }
    const std::string& Id() const { return id_; }
    const std::string& RoomName() const { return roomName_; }
    const std::string& GroupId() const { return groupId_; }
    const std::string& UserIdOne() const { return userIdOne_; }
    const std::string& UserIdTwo() const { return userIdTwo_; }
    bool Includes(const std::string& userId) const { return userId == userIdOne_ || userId == userIdTwo_; }
    // For a direct channel: the user who is not `userId`.
    const std::string& Other(const std::string& userId) const { return userId == userIdOne_ ? userIdTwo_ : userIdOne_; }

private:
    ChannelType type_ = ChannelType::Room;
    std::string id_;
    std::string roomName_;
    std::string groupId_;
    std::string userIdOne_;
    std::string userIdTwo_;
};

}  // namespace hokm::server
