/*
 * Passes the session's user and the table number to the table service. Nothing here looks at who
 * the host is; the service decides what leaving does to the table.
 */
#include "gameserver/rpc/procedures/LeaveTableProcedure.h"

#include "gameserver/rpc/PayloadReader.h"
#include "gameserver/tables/TableNumber.h"
#include "gameserver/tables/TableService.h"

namespace hokm::server {

nlohmann::ordered_json LeaveTableProcedure::Call(const RpcContext& context, const std::string& payload) {
    const PayloadReader reader(Id(), payload);
    const std::string tableId = TableNumber::Required(reader.String("table_id"), Id());
    return TableService::Require(s_.tables, Id()).Leave({context.userId, context.username}, tableId);
}

}  // namespace hokm::server
