#include "gameserver/rpc/procedures/SwapSeatsProcedure.h"

#include "gameserver/rpc/PayloadReader.h"
#include "gameserver/tables/TableNumber.h"
#include "gameserver/tables/TableService.h"

namespace hokm::server {

nlohmann::ordered_json SwapSeatsProcedure::Call(const RpcContext& context, const std::string& payload) {
    const PayloadReader reader(Id(), payload);
    const std::string tableId = TableNumber::Required(reader.String("table_id"), Id());
    return TableService::Require(s_.tables, Id()).Swap(context, tableId, reader.Int32("seat_a"), reader.Int32("seat_b"));
}

}  // namespace hokm::server
