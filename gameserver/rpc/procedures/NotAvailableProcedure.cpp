/*
 * Answers a call by throwing Unimplemented, with the procedure id and the feature named in the
 * message.
 */
#include "gameserver/rpc/procedures/NotAvailableProcedure.h"

#include "gameserver/api/ApiError.h"

namespace hokm::server {

nlohmann::ordered_json NotAvailableProcedure::Call(const RpcContext&, const std::string&) {
    throw ApiError(ErrorCode::Unimplemented, id_ + " is not available yet (" + feature_ + ").");
}

}  // namespace hokm::server
