#include "gameserver/net/EnvelopeRouter.h"

#include <array>
#include <string_view>

#include "gameserver/api/ApiError.h"
#include "gameserver/net/RealtimeEnvelopes.h"
#include "platform/Log.h"
#include "protocol/JsonFields.h"

namespace hokm::server {

namespace {

constexpr std::array<std::string_view, 6> kMatchKeys = {"match_create",    "match_join",     "match_leave",
                                                        "match_data_send", "matchmaker_add", "matchmaker_remove"};

}  // namespace

EnvelopeRouter::EnvelopeRouter(EnvelopeSender& out, const ProcedureTable& procedures, MatchHub* hub,
                               ChannelEnvelopes* channels)
    : out_(out), procedures_(procedures), hub_(hub), channels_(channels) {}

void EnvelopeRouter::Handle(const Presence& who, const std::string& text) {
    const nlohmann::json envelope = nlohmann::json::parse(text, nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object()) {
        out_.SendEnvelope(who.sessionId, RealtimeEnvelopes::Error("", kRealtimeUnrecognizedPayload,
                                                                  "Message is not a JSON object."));
        return;
    }
    const std::string cid = RealtimeEnvelopes::CidOf(envelope);
    const std::string key = protocol::EnvelopeKey(envelope);
    if (key.empty()) {
        out_.SendEnvelope(who.sessionId, RealtimeEnvelopes::Error(cid, kRealtimeMissingPayload,
                                                                  "Message must hold exactly one envelope key."));
        return;
    }
    if (key == "ping") {
        out_.SendEnvelope(who.sessionId, RealtimeEnvelopes::Pong(cid));
    } else if (key == "rpc") {
        CallProcedure(who, cid, envelope[key]);
    } else if (std::find(kMatchKeys.begin(), kMatchKeys.end(), key) != kMatchKeys.end()) {
        if (!envelope[key].is_object()) {
            out_.SendEnvelope(who.sessionId,
                              RealtimeEnvelopes::Error(cid, kRealtimeBadInput, key + " must be a JSON object."));
        } else if (!hub_) {
            out_.SendEnvelope(who.sessionId, RealtimeEnvelopes::Error(cid, kRealtimeRuntimeError,
                                                                      "Matches are not available on this server."));
        } else {
            hub_->HandleEnvelope(who, envelope);
        }
    } else if (channels_ && ChannelEnvelopes::Handles(key)) {
        channels_->Handle(who, cid, key, envelope[key]);
    } else {
        out_.SendEnvelope(who.sessionId, RealtimeEnvelopes::Error(cid, kRealtimeUnrecognizedPayload,
                                                                  "Unrecognized envelope: " + key));
    }
}

void EnvelopeRouter::CallProcedure(const Presence& who, const std::string& cid, const nlohmann::json& body) {
    if (!body.is_object() || !body.contains("id") || !body["id"].is_string()) {
        out_.SendEnvelope(who.sessionId,
                          RealtimeEnvelopes::Error(cid, kRealtimeBadInput, "rpc needs a string \"id\"."));
        return;
    }
    const std::string id = body["id"].get<std::string>();
    std::string payload;
    if (body.contains("payload")) {
        if (!body["payload"].is_string()) {
            out_.SendEnvelope(who.sessionId, RealtimeEnvelopes::Error(cid, kRealtimeBadInput,
                                                                      "rpc payload must be JSON text in a string."));
            return;
        }
        payload = body["payload"].get<std::string>();
    }
    const RpcContext context{who.userId, who.username, &who};
    try {
        out_.SendEnvelope(who.sessionId, RealtimeEnvelopes::Rpc(cid, id, procedures_.Call(id, context, payload)));
    } catch (const ApiError& e) {
        const int code = e.Code() == ErrorCode::NotFound && !procedures_.Has(id) ? kRealtimeFunctionNotFound
                         : e.Code() == ErrorCode::InvalidArgument              ? kRealtimeBadInput
                                                                               : kRealtimeFunctionError;
        out_.SendEnvelope(who.sessionId, RealtimeEnvelopes::Error(cid, code, e.what()));
    }
}

}  // namespace hokm::server
