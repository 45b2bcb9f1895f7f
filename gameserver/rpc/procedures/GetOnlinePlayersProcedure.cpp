/*
 * Answers the store's list of recent players, the same for whoever asks.
 */
#include "gameserver/rpc/procedures/GetOnlinePlayersProcedure.h"

namespace hokm::server {

nlohmann::ordered_json GetOnlinePlayersProcedure::Call(const RpcContext&, const std::string&) {
    return {{"ids", s_.store.RecentOnline()}};
}

}  // namespace hokm::server
