/*
 * Parses one socket message, finds its single envelope key and hands the body to the part that
 * serves it. Malformed messages and pings are answered at once on the calling thread, and match
 * keys go to the hub on that thread too. Channel and procedure work is posted to the sender's
 * lane, so its answers come later and may be overtaken by direct ones. Posted jobs hold a plain
 * pointer to the router, which must outlive them.
 */
#include "gameserver/net/EnvelopeRouter.h"

#include "gameserver/api/ApiError.h"
#include "gameserver/match/Envelopes.h"
#include "gameserver/match/MatchHub.h"
#include "protocol/JsonFields.h"

namespace hokm::server {

EnvelopeRouter::EnvelopeRouter(EnvelopeSender& out, const ProcedureTable& procedures, MatchHub* hub,
                               ChannelEnvelopes* channels)
    : out_(out), procedures_(procedures), hub_(hub), channels_(channels) {}

void EnvelopeRouter::Handle(const Presence& who, const std::string& text, HandlerPool::Lane& lane) {
    // With exceptions turned off, bad JSON comes back as a discarded value. No cid can be read
    // from it, so that error carries an empty one.
    const nlohmann::json envelope = nlohmann::json::parse(text, nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object()) {
        return Reply(who, envelopes::Error("", RealtimeError::UnrecognizedPayload, "Message is not a JSON object."));
    }
    const std::string cid = envelopes::CidOf(envelope);
    const std::string key = protocol::EnvelopeKey(envelope);
    if (key.empty()) {
        return Reply(who, envelopes::Error(cid, RealtimeError::MissingPayload,
                                           "Message must hold exactly one envelope key."));
    }
    // This refers into the local envelope, which ends with this call, so work posted to a lane
    // needs its own copy.
    const nlohmann::json& body = envelope[key];
    if (key == "ping") {
        Reply(who, envelopes::WithCid(cid, "pong", nlohmann::ordered_json::object()));
    } else if (key == "rpc") {
        CallProcedure(who, cid, body, lane);
    } else if (MatchHub::Handles(key)) {
        // Without a hub, match keys are still recognized and get a specific error. Without
        // channels, channel keys fall through to the unrecognized reply below.
        if (!hub_) {
            return Reply(who, envelopes::Error(cid, RealtimeError::RuntimeError,
                                               "Matches are not available on this server."));
        }
        hub_->Handle(who, key, body, cid);
    } else if (channels_ && ChannelEnvelopes::Handles(key)) {
        // The captures are copies because the job may run after Handle has returned.
        lane.Post([this, who, cid, key, body] { channels_->Handle(who, cid, key, body); });
    } else {
        Reply(who, envelopes::Error(cid, RealtimeError::UnrecognizedPayload, "Unrecognized envelope: " + key));
    }
}

void EnvelopeRouter::CallProcedure(const Presence& who, const std::string& cid, const nlohmann::json& body,
                                   HandlerPool::Lane& lane) {
    // The shape of the request is checked before posting, so a malformed rpc takes no place in the
    // lane.
    if (!body.is_object() || !body.contains("id") || !body["id"].is_string()) {
        return Reply(who, envelopes::Error(cid, RealtimeError::BadInput, "rpc needs a string \"id\"."));
    }
    const std::string id = body["id"].get<std::string>();
    // A missing payload reaches the procedure as an empty string; one that is present must be a
    // string, not a nested object.
    std::string payload;
    if (body.contains("payload")) {
        if (!body["payload"].is_string()) {
            return Reply(who, envelopes::Error(cid, RealtimeError::BadInput, "rpc payload must be JSON text in a string."));
        }
        payload = body["payload"].get<std::string>();
    }
    lane.Post([this, who, cid, id, payload = std::move(payload)] {
        // The context points at the job's own copy of who, so it is valid only while this job
        // runs.
        const RpcContext context{who.userId, who.username, &who};
        try {
            nlohmann::ordered_json answer;
            answer["id"] = id;
            answer["payload"] = procedures_.Call(id, context, payload);
            Reply(who, envelopes::WithCid(cid, "rpc", std::move(answer)));
        } catch (const ApiError& e) {
            // A known procedure can itself throw NotFound, for example for a missing record.
            // Has(id) tells the cases apart: an unknown id gives FunctionNotFound, while NotFound
            // from a known one gives FunctionError.
            const RealtimeError code = e.Code() == ErrorCode::NotFound && !procedures_.Has(id) ? RealtimeError::FunctionNotFound
                                       : e.Code() == ErrorCode::InvalidArgument              ? RealtimeError::BadInput
                                                                                             : RealtimeError::FunctionError;
            Reply(who, envelopes::Error(cid, code, e.what()));
        }
    });
}

void EnvelopeRouter::Reply(const Presence& who, std::string envelope) { out_.SendEnvelope(who.sessionId, std::move(envelope)); }

}  // namespace hokm::server
