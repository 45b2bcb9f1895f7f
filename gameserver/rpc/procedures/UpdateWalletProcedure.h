#pragma once
// `update_wallet`: signed changes: debits within the balances; credits only where a server-side entitlement (the due daily reward) covers them.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class UpdateWalletProcedure : public Procedure {
public:
    explicit UpdateWalletProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "update_wallet"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
