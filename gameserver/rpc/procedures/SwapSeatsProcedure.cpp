/*
 * Reads the table number and two seat numbers, then passes them with the caller to TableService.
 * Seat ranges and the caller's rights are not checked in this method.
 */
#include "gameserver/rpc/procedures/SwapSeatsProcedure.h"

#include "gameserver/rpc/PayloadReader.h"
#include "gameserver/tables/TableNumber.h"
#include "gameserver/tables/TableService.h"

namespace hokm::server {

nlohmann::ordered_json SwapSeatsProcedure::Call(const RpcContext& context, const std::string& payload) {
    const PayloadReader reader(Id(), payload);
    const std::string tableId = TableNumber::Required(reader.String("table_id"), Id());
    const int seatA = reader.Int32("seat_a");
    const int seatB = reader.Int32("seat_b");
    return TableService::Require(s_.tables, Id()).Swap({context.userId, context.username}, tableId, seatA, seatB);
}

}  // namespace hokm::server
