/*
 * Checks the fields of chat channel requests, passes them to the channel service and sends one
 * reply to the requesting session. The field readers and the service calls share one error path:
 * an ApiError thrown along the way becomes an error envelope in place of the normal answer.
 */
#include "gameserver/net/ChannelEnvelopes.h"

#include "gameserver/api/ApiError.h"
#include "gameserver/match/Envelopes.h"

namespace hokm::server {

namespace {

using Json = nlohmann::ordered_json;

std::string Text(const nlohmann::json& body, const char* key) {
    const auto it = body.find(key);
    if (it == body.end() || !it->is_string())
        throw ApiError(ErrorCode::InvalidArgument, std::string(key) + " must be a string.");
    return it->get<std::string>();
}

// An explicit null counts as absent; any other non-boolean value is refused.
bool Flag(const nlohmann::json& body, const char* key, bool fallback) {
    const auto it = body.find(key);
    if (it == body.end() || it->is_null()) return fallback;
    if (!it->is_boolean()) throw ApiError(ErrorCode::InvalidArgument, std::string(key) + " must be true or false.");
    return it->get<bool>();
}

}  // namespace

ChannelEnvelopes::ChannelEnvelopes(EnvelopeSender& out, ChannelService& channels) : out_(out), channels_(channels) {}

bool ChannelEnvelopes::Handles(const std::string& key) {
    return key == "channel_join" || key == "channel_leave" || key == "channel_message_send";
}

// The caller must have checked the key with Handles, since a key that is neither join nor leave is
// treated as a send.
void ChannelEnvelopes::Handle(const Presence& who, const std::string& cid, const std::string& key,
                              const nlohmann::json& body) {
    Json envelope = Json::object();
    // The ordered JSON type keeps cid ahead of the answer. A successful leave adds nothing more,
    // so its reply is just the cid, or {} without one.
    if (!cid.empty()) envelope["cid"] = cid;
    try {
        if (!body.is_object()) throw ApiError(ErrorCode::InvalidArgument, key + " must be a JSON object.");
        if (key == "channel_join") envelope["channel"] = Join(who, body);
        else if (key == "channel_leave") Leave(who, body);
        else envelope["channel_message_ack"] = Send(who, body);
    } catch (const ApiError& e) {
        // Only ResourceExhausted is reported as a rate limit; other ApiErrors become BadInput. The
        // partly built envelope is dropped, and the error text carries its own cid.
        const RealtimeError code =
            e.Code() == ErrorCode::ResourceExhausted ? RealtimeError::RateLimited : RealtimeError::BadInput;
        out_.SendEnvelope(who.sessionId, envelopes::Error(cid, code, e.what()));
        return;
    }
    out_.SendEnvelope(who.sessionId, envelope.dump());
}

Json ChannelEnvelopes::Join(const Presence& who, const nlohmann::json& body) {
    const auto type = body.find("type");
    if (type == body.end() || !type->is_number_integer())
        throw ApiError(ErrorCode::InvalidArgument, "type must be an integer.");
    ChannelJoin request;
    // The range is tested on the wide value before narrowing to int, so a number such as
    // 4294967297 cannot wrap round to a valid type. Anything outside 1 to 3 becomes 0.
    request.type = type->get<long long>() >= 1 && type->get<long long>() <= 3 ? type->get<int>() : 0;
    request.target = Text(body, "target");
    // Left out, persistence is on and hidden is off.
    request.persistence = Flag(body, "persistence", true);
    request.hidden = Flag(body, "hidden", false);
    return channels_.Join(who, request);
}

void ChannelEnvelopes::Leave(const Presence& who, const nlohmann::json& body) {
    channels_.Leave(who, Text(body, "channel_id"));
}

Json ChannelEnvelopes::Send(const Presence& who, const nlohmann::json& body) {
    return channels_.Write(who, Text(body, "channel_id"), Text(body, "content"));
}

}  // namespace hokm::server
