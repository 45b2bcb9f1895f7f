/*
 * Finds a stored record by match and caller, parses it and answers it as JSON.
 */
#include "gameserver/rpc/procedures/GetMatchRecordProcedure.h"

#include <stdexcept>

#include "gameserver/rpc/PayloadReader.h"
#include "protocol/MatchHistory.h"

namespace hokm::server {

nlohmann::ordered_json GetMatchRecordProcedure::Call(const RpcContext& context, const std::string& payload) {
    const std::string matchId = PayloadReader(Id(), payload).String("match_id");
    const auto row = s_.store.MatchRecordFor(matchId, context.userId);
    if (!row) return {{"success", false}, {"message", kNotYours}};
    std::string error;
    auto record = protocol::ParseMatchRecordText(row->text, error);
    // A damaged record is a server fault, not a refusal: ProcedureTable::Call logs this text and
    // throws Internal.
    if (!record) throw std::runtime_error("the stored record of match " + matchId + " is unreadable: " + error);
    // The row's finish time replaces the one in the text.
    record->finished_at = row->finishTime;
    return {{"success", true}, {"record", protocol::ToJson(*record)}};
}

}  // namespace hokm::server
