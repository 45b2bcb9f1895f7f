#include "gameserver/rpc/procedures/CreateTableProcedure.h"

#include "gameserver/tables/TableService.h"
#include "gameserver/tables/TableTerms.h"

namespace hokm::server {

nlohmann::ordered_json CreateTableProcedure::Call(const RpcContext& context, const std::string& payload) {
    return TableService::Require(s_.tables, Id()).Create(context, TableTerms::Read(payload));
}

}  // namespace hokm::server
