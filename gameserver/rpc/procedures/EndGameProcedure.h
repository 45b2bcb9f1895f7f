#pragma once
// `end_game`: answers how the server settled the caller's latest match (the server settles every
// match itself when it ends); the same answer however often it is asked. The payload's amounts are
// not used.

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
