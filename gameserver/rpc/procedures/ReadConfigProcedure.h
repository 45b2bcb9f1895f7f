#pragma once
// `read_config`: feature switches, forceVer, the stake table and the gift prices.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class ReadConfigProcedure : public Procedure {
public:
    explicit ReadConfigProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "read_config"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
