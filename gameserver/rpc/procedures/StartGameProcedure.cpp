/*
 * Reads the fee from the payload and leaves the payment to MatchEconomy, whose success flag, coins
 * and message become the answer.
 */
#include "gameserver/rpc/procedures/StartGameProcedure.h"

#include "gameserver/api/ApiError.h"
#include "gameserver/rpc/MatchEconomy.h"
#include "gameserver/rpc/PayloadReader.h"

namespace hokm::server {

nlohmann::ordered_json StartGameProcedure::Call(const RpcContext& context, const std::string& payload) {
    const int entrance = PayloadReader(Id(), payload).Int32("Entrance");
    // A zero fee passes; a negative one is refused before MatchEconomy is called.
    if (entrance < 0) throw ApiError(ErrorCode::InvalidArgument, "start_game: Entrance must not be negative.");
    const auto paid = MatchEconomy(s_.store, s_.config, s_.clock).PayEntryFee(context.userId, entrance);
    return {{"success", paid.success}, {"coin", paid.coins}, {"message", paid.message}};
}

}  // namespace hokm::server
