/*
 * Reads the clock once, so that the millisecond text and the ISO 8601 text name the same instant.
 */
#include "gameserver/rpc/procedures/ServerTimestampProcedure.h"

#include "gameserver/api/TimeText.h"

namespace hokm::server {

nlohmann::ordered_json ServerTimestampProcedure::Call(const RpcContext&, const std::string&) {
    const std::int64_t now = s_.clock.NowMs();
    return {{"timestamp", std::to_string(now)}, {"iso8601", IsoMilliseconds(now)}};
}

}  // namespace hokm::server
