/*
 * Hands the payload to the match hub and answers the new match's id. A refusal is thrown as an
 * ApiError here, not answered with "success": false.
 */
#include "gameserver/rpc/procedures/CreateHokmMatchProcedure.h"

#include "gameserver/api/ApiError.h"
#include "gameserver/match/MatchHub.h"
#include "gameserver/rpc/PayloadReader.h"

namespace hokm::server {

nlohmann::ordered_json CreateHokmMatchProcedure::Call(const RpcContext& context, const std::string& payload) {
    const PayloadReader reader(Id(), payload);
    // The presence is null for session calls and is dereferenced below.
    if (!context.presence)
        throw ApiError(ErrorCode::FailedPrecondition, "create_hokm_match must be called over the realtime socket.");
    if (!s_.hub) throw ApiError(ErrorCode::Unimplemented, "Matches are not available on this server.");
    const auto created = s_.hub->CreateHokmMatch(*context.presence, reader.Json());
    // An empty id is the hub's refusal; its text becomes the error message.
    if (created.matchId.empty()) throw ApiError(ErrorCode::FailedPrecondition, created.refusal);
    return {{"match_id", created.matchId}};
}

}  // namespace hokm::server
