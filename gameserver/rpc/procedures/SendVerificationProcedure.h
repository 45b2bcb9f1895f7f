#pragma once
// `send_verification`: sends a verification code by SMS to the payload's number.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class SendVerificationProcedure : public Procedure {
public:
    explicit SendVerificationProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "send_verification"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
