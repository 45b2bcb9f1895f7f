/*
 * Answers the table list from the service's ready text, which both entry points share.
 */
#include "gameserver/rpc/procedures/ListTablesProcedure.h"

#include "gameserver/rpc/PayloadReader.h"
#include "gameserver/tables/TableService.h"

namespace hokm::server {

nlohmann::ordered_json ListTablesProcedure::Call(const RpcContext& context, const std::string& payload) {
    // Parses that text back, work that callers of CallText avoid.
    return nlohmann::ordered_json::parse(CallText(context, payload));
}

std::string ListTablesProcedure::CallText(const RpcContext&, const std::string& payload) {
    // Built only to check the payload; no field is read.
    PayloadReader(Id(), payload);
    return *TableService::Require(s_.tables, Id()).ListText();
}

}  // namespace hokm::server
