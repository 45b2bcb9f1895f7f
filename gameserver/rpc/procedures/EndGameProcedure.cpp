#include "gameserver/rpc/procedures/EndGameProcedure.h"

#include "gameserver/rpc/MatchEconomy.h"
#include "gameserver/rpc/PayloadReader.h"

namespace hokm::server {

nlohmann::ordered_json EndGameProcedure::Call(const RpcContext& context, const std::string& payload) {
    // The amounts are read only to check the payload: the server settled the match with the stake's own.
    const PayloadReader reader(Id(), payload);
    reader.Int32("Reward");
    reader.Int32("Xp");
    reader.Int32("Cup");
    const auto outcome = MatchEconomy(s_.store, s_.config, s_.clock).LatestOutcome(context.userId);
    return {{"success", outcome.success}, {"coin", outcome.coins}, {"message", outcome.message}};
}

}  // namespace hokm::server
