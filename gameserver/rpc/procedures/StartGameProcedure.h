#pragma once
// `start_game`: charges an entry fee, only within the coin balance.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class StartGameProcedure : public Procedure {
public:
    explicit StartGameProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "start_game"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
