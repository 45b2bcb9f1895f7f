#pragma once
// `after_changename`: charges the server's price of the next display-name change in bors and counts it.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class ChangeNameProcedure : public Procedure {
public:
    explicit ChangeNameProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "after_changename"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
