/*
 * Reads the caller's wallet and shapes it as a success answer; the payload is ignored.
 */
#include "gameserver/rpc/procedures/WalletBalanceProcedure.h"

#include "gameserver/rpc/WalletAnswer.h"

namespace hokm::server {

nlohmann::ordered_json WalletBalanceProcedure::Call(const RpcContext& context, const std::string&) {
    return WalletAnswer::Make(s_.store, context.userId, s_.store.GetWallet(context.userId), true);
}

}  // namespace hokm::server
