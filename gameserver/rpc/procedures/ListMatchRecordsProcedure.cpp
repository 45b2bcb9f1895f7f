/*
 * Builds the list from stored summaries, at most kLimit of them, in the order the store gives.
 */
#include "gameserver/rpc/procedures/ListMatchRecordsProcedure.h"

#include "protocol/MatchHistory.h"

namespace hokm::server {

nlohmann::ordered_json ListMatchRecordsProcedure::Call(const RpcContext& context, const std::string&) {
    // Set up as an array, so a player without matches gets [] and not null.
    nlohmann::ordered_json matches = nlohmann::ordered_json::array();
    for (const StoredMatchRecord& row : s_.store.RecentMatchSummaries(context.userId, kLimit)) {
        protocol::MatchSummary summary;
        protocol::FromJson(protocol::ParseObject(row.text), summary);
        // The row's own values replace whatever the stored text says.
        summary.match_id = row.matchId;
        summary.finished_at = row.finishTime;
        summary.place = row.place;
        matches.push_back(protocol::ToJson(summary));
    }
    return {{"success", true}, {"matches", std::move(matches)}};
}

}  // namespace hokm::server
