/*
 * Gathers the terms of a new table from the payload and passes them to the table service, whose
 * answer goes back unchanged.
 */
#include "gameserver/rpc/procedures/CreateTableProcedure.h"

#include "gameserver/rpc/PayloadReader.h"
#include "gameserver/tables/TableService.h"
#include "gameserver/tables/TableTerms.h"

namespace hokm::server {

nlohmann::ordered_json CreateTableProcedure::Call(const RpcContext& context, const std::string& payload) {
    const PayloadReader reader(Id(), payload);
    TableTerms terms;
    terms.entrancePrice = reader.Int32("entrance_price");
    terms.roundCount = reader.Int32("round_count");
    terms.reward = reader.Int32("reward");
    terms.lvl = reader.Int32("lvl");
    terms.isPublic = reader.Boolean("isPublic");
    terms.canBor = reader.Int32("canBor") == 1;  // any other value means no
    terms.chat = reader.Int32("chat") == 1;
    terms.emoji = reader.Int32("emoji") == 1;
    // The value sent as max_players is kept as the card design, not as a number of seats.
    terms.cardDesign = reader.Int32("max_players");
    reader.String("host_name");  // the host is the session's user
    // Runs once every field is set and before the service sees the terms.
    terms.Check();
    return TableService::Require(s_.tables, Id()).Create({context.userId, context.username}, terms);
}

}  // namespace hokm::server
