/*
 * Declares a procedure that works on shared services and keeps no state of its own between calls.
 */
#pragma once
// `get_wallet_balance`: the caller's wallet.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class WalletBalanceProcedure : public Procedure {
public:
    explicit WalletBalanceProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "get_wallet_balance"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    // Held by reference, so the services must outlive this object.
    GameServices& s_;
};

}  // namespace hokm::server
