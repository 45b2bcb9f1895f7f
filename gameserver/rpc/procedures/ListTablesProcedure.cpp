#include "gameserver/rpc/procedures/ListTablesProcedure.h"

#include "gameserver/rpc/PayloadReader.h"
#include "gameserver/tables/TableService.h"

namespace hokm::server {

nlohmann::ordered_json ListTablesProcedure::Call(const RpcContext&, const std::string& payload) {
    PayloadReader(Id(), payload);
    return TableService::Require(s_.tables, Id()).List();
}

}  // namespace hokm::server
