#pragma once
// `create_hokm_match`: a new match that computer players fill; socket only.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class CreateHokmMatchProcedure : public Procedure {
public:
    explicit CreateHokmMatchProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "create_hokm_match"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
