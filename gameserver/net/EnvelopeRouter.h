#pragma once
// Routes one realtime envelope by its top-level key: match and matchmaker keys to
// the match hub, chat channel keys to the channels and "rpc" to the procedures
// (both on the socket's lane of the handler pool), "ping" to "pong", anything
// else to an error. Answers go back to the sender's session.

#include <string>

#include "gameserver/match/MatchTypes.h"
#include "gameserver/net/ChannelEnvelopes.h"
#include "gameserver/net/HandlerPool.h"
#include "gameserver/rpc/ProcedureTable.h"

namespace hokm::server {

class MatchHub;

class EnvelopeRouter {
public:
    EnvelopeRouter(EnvelopeSender& out, const ProcedureTable& procedures, MatchHub* hub,
                   ChannelEnvelopes* channels = nullptr);

    // `lane` carries the sender's database work, in order, off the network thread.
    void Handle(const Presence& who, const std::string& text, HandlerPool::Lane& lane);

private:
    void CallProcedure(const Presence& who, const std::string& cid, const nlohmann::json& body,
                       HandlerPool::Lane& lane);
    void Reply(const Presence& who, std::string envelope);

    EnvelopeSender& out_;
    const ProcedureTable& procedures_;
    MatchHub* hub_;
    ChannelEnvelopes* channels_;
};

}  // namespace hokm::server
