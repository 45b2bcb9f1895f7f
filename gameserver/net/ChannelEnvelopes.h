#pragma once
// The chat channel envelopes of the realtime socket: channel_join, channel_leave
// and channel_message_send, answered with channel, an empty envelope and
// channel_message_ack (cid echoed), or an error envelope.

#include <string>

#include <nlohmann/json.hpp>

#include "gameserver/social/ChannelService.h"

namespace hokm::server {

class ChannelEnvelopes {
public:
    ChannelEnvelopes(EnvelopeSender& out, ChannelService& channels);

    static bool Handles(const std::string& key);
    void Handle(const Presence& who, const std::string& cid, const std::string& key, const nlohmann::json& body);

private:
    nlohmann::ordered_json Join(const Presence& who, const nlohmann::json& body);
    void Leave(const Presence& who, const nlohmann::json& body);
    nlohmann::ordered_json Send(const Presence& who, const nlohmann::json& body);

    EnvelopeSender& out_;
    ChannelService& channels_;
};

}  // namespace hokm::server
