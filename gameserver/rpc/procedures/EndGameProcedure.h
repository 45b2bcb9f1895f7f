#pragma once
// `end_game`: settles the caller's latest finished match once, with the stake's own values (the payload's
// amounts are not trusted), when the entry fee of that stake was paid through start_game.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class EndGameProcedure : public Procedure {
public:
    explicit EndGameProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "end_game"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
