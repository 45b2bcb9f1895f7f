/*
 * Builds and parses channel ids. The three factories fill in the parts and the id text but do not
 * validate; Parse checks outside text first and then goes through the same factories, so an
 * accepted id comes back unchanged.
 */
#include "gameserver/social/ChannelAddress.h"

#include <algorithm>

namespace hokm::server {

bool ChannelAddress::ValidLabel(const std::string& label) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and count
    // as control characters.
    return !label.empty() && label.size() <= 64 &&
           std::none_of(label.begin(), label.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

ChannelAddress ChannelAddress::Room(const std::string& name) {
    ChannelAddress a;
    a.type_ = ChannelType::Room;
    a.roomName_ = name;
    a.id_ = "1." + name;
    return a;
}

ChannelAddress ChannelAddress::Direct(const std::string& userA, const std::string& userB) {
    ChannelAddress a;
    a.type_ = ChannelType::Direct;
    // Ordering the pair gives both users the same id: Direct("b", "a") and Direct("a", "b") are
    // both "2.a.b".
    a.userIdOne_ = std::min(userA, userB);
    a.userIdTwo_ = std::max(userA, userB);
    a.id_ = "2." + a.userIdOne_ + "." + a.userIdTwo_;
    return a;
}

ChannelAddress ChannelAddress::Group(const std::string& groupId) {
    ChannelAddress a;
    a.type_ = ChannelType::Group;
    a.groupId_ = groupId;
    a.id_ = "3." + groupId;
    return a;
}

std::optional<ChannelAddress> ChannelAddress::Parse(const std::string& id) {
    // The shortest id is a digit, a dot and one byte.
    if (id.size() < 3 || id[1] != '.') return std::nullopt;
    const std::string rest = id.substr(2);
    switch (id[0]) {
        case '1':
            if (!ValidLabel(rest)) return std::nullopt;
            return Room(rest);
        case '2': {
            const auto dot = rest.find('.');
            // Both halves must be non-empty: "2.a", "2..b" and "2.a." are refused.
            if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) return std::nullopt;
            // "2.a.b" splits into "a" and "b"; "2.b.a" and "2.a.a" fail the order test below, and
            // "2.a.b.c" has a dot too many.
            const std::string one = rest.substr(0, dot), two = rest.substr(dot + 1);
            // One spelling per pair, so that a history is never split over two ids.
            if (!(one < two) || two.find('.') != std::string::npos || !ValidLabel(one) || !ValidLabel(two))
                return std::nullopt;
            return Direct(one, two);
        }
        case '3':
            if (!ValidLabel(rest)) return std::nullopt;
            return Group(rest);
        default: return std::nullopt;
    }
}

}  // namespace hokm::server
