#include "gameserver/rpc/procedures/SaveOnlinePlayersProcedure.h"

#include "gameserver/rpc/PayloadReader.h"

namespace hokm::server {

nlohmann::ordered_json SaveOnlinePlayersProcedure::Call(const RpcContext& context, const std::string& payload) {
    // The client sends the whole list; other players' ids are not the caller's to write.
    PayloadReader(Id(), payload).StringArray("ids");
    s_.store.TouchRecentOnline(context.userId, s_.config.recentOnlineLimit);
    return {{"ids", s_.store.RecentOnline()}};
}

}  // namespace hokm::server
