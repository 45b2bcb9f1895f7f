/*
 * Answers the caller's avatars straight from the store; the payload is not read.
 */
#include "gameserver/rpc/procedures/GetAvatarsProcedure.h"

namespace hokm::server {

nlohmann::ordered_json GetAvatarsProcedure::Call(const RpcContext& context, const std::string&) {
    return {{"avatars", s_.store.OwnedAvatars(context.userId)}};
}

}  // namespace hokm::server
