/*
 * Takes the table from the payload and the player from the session, then leaves the seating to the
 * table service.
 */
#include "gameserver/rpc/procedures/JoinTableProcedure.h"

#include "gameserver/rpc/PayloadReader.h"
#include "gameserver/tables/TableNumber.h"
#include "gameserver/tables/TableService.h"

namespace hokm::server {

nlohmann::ordered_json JoinTableProcedure::Call(const RpcContext& context, const std::string& payload) {
    const PayloadReader reader(Id(), payload);
    // The service gets what Required returns, not the raw payload text.
    const std::string tableId = TableNumber::Required(reader.String("table_id"), Id());
    reader.String("username");  // the seat takes the session's name
    return TableService::Require(s_.tables, Id()).Join({context.userId, context.username}, tableId);
}

}  // namespace hokm::server
