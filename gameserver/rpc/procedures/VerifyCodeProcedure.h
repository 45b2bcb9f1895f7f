#pragma once
// The code check (its id is the setting code_check_procedure, `verify_code` by default):
// verifies the number with the typed code, and hands out the login id of the
// account that already holds the number.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class VerifyCodeProcedure : public Procedure {
public:
    explicit VerifyCodeProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return s_.config.codeCheckProcedure.c_str(); }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
