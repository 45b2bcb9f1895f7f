/*
 * Answers the caller's cards straight from the store, without reading the payload.
 */
#include "gameserver/rpc/procedures/GetCardsProcedure.h"

namespace hokm::server {

nlohmann::ordered_json GetCardsProcedure::Call(const RpcContext& context, const std::string&) {
    return {{"cards", s_.store.OwnedCards(context.userId)}};
}

}  // namespace hokm::server
