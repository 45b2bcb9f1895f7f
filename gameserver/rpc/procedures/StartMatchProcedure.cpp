/*
 * Checks the payload's table_id, then passes the caller's user id and username with it to
 * TableService, whose answer is returned unchanged.
 */
#include "gameserver/rpc/procedures/StartMatchProcedure.h"

#include "gameserver/rpc/PayloadReader.h"
#include "gameserver/tables/TableNumber.h"
#include "gameserver/tables/TableService.h"

namespace hokm::server {

nlohmann::ordered_json StartMatchProcedure::Call(const RpcContext& context, const std::string& payload) {
    const PayloadReader reader(Id(), payload);
    const std::string tableId = TableNumber::Required(reader.String("table_id"), Id());
    return TableService::Require(s_.tables, Id()).Start({context.userId, context.username}, tableId);
}

}  // namespace hokm::server
