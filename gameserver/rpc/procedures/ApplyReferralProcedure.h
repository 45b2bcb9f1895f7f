#pragma once
// `apply_referral`: credits the referral reward once per account for another account's code
// (the part of its user id before the first "-").

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class ApplyReferralProcedure : public Procedure {
public:
    explicit ApplyReferralProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "apply_referral"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
