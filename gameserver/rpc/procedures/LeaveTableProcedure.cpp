#include "gameserver/rpc/procedures/LeaveTableProcedure.h"

#include "gameserver/rpc/PayloadReader.h"
#include "gameserver/tables/TableNumber.h"
#include "gameserver/tables/TableService.h"

namespace hokm::server {

nlohmann::ordered_json LeaveTableProcedure::Call(const RpcContext& context, const std::string& payload) {
    const PayloadReader reader(Id(), payload);
    return TableService::Require(s_.tables, Id()).Leave(context, TableNumber::Required(reader.String("table_id"), Id()));
}

}  // namespace hokm::server
