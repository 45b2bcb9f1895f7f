#pragma once
// The procedures of finished matches' records: the user's last 20 matches
// (newest first) and one match's whole record, which the server gives only
// to a player of that match.

#include <optional>
#include <string>
#include <vector>

#include "client/server/ServerLink.h"
#include "platform/Task.h"
#include "protocol/JsonFields.h"
#include "protocol/MatchHistory.h"

namespace hokm::client {

struct MatchRecordsAnswer {
    bool success = false;
    std::string message;
    std::vector<protocol::MatchSummary> matches;
};

struct MatchRecordAnswer {
    bool success = false;
    std::string message;
    // Read strictly by the replay, so kept as sent.
    protocol::Json record;
};

void FromJson(const protocol::Json& j, MatchRecordsAnswer& answer);
void FromJson(const protocol::Json& j, MatchRecordAnswer& answer);

// Nothing when the server refuses.
Task<std::optional<std::vector<protocol::MatchSummary>>> ListMatchRecords(ServerLink& link);
// A refusal (not a match of the user's) keeps success false and the server's message.
Task<MatchRecordAnswer> GetMatchRecord(ServerLink& link, std::string matchId);

}  // namespace hokm::client
