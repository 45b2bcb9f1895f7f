/*
 * Hands the caller's id and the payload's phone to a PhoneVerification built for this one call on
 * the shared services, and returns its result as the answer.
 */
#include "gameserver/rpc/procedures/SendVerificationProcedure.h"

#include "gameserver/rpc/PayloadReader.h"
#include "gameserver/rpc/PhoneVerification.h"

namespace hokm::server {

nlohmann::ordered_json SendVerificationProcedure::Call(const RpcContext& context, const std::string& payload) {
    const PayloadReader reader(Id(), payload);
    const std::string phone = reader.String("phone");
    reader.String("token");  // empty when asking for a code
    return PhoneVerification(s_.store, s_.config, s_.clock, s_.sms).SendCode(context.userId, phone).Answer();
}

}  // namespace hokm::server
