/*
 * Hands the caller's id, the phone and the typed code to a PhoneVerification built for this one
 * call, and returns the result of its check.
 */
#include "gameserver/rpc/procedures/VerifyCodeProcedure.h"

#include "gameserver/rpc/PayloadReader.h"
#include "gameserver/rpc/PhoneVerification.h"

namespace hokm::server {

nlohmann::ordered_json VerifyCodeProcedure::Call(const RpcContext& context, const std::string& payload) {
    const PayloadReader reader(Id(), payload);
    const std::string phone = reader.String("phone");
    const std::string code = reader.String("token");
    return PhoneVerification(s_.store, s_.config, s_.clock, s_.sms).CheckCode(context.userId, phone, code).Answer();
}

}  // namespace hokm::server
