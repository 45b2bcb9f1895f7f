#pragma once
// `start_game`: pays an entry fee within the coin balance, held for the next match with that fee;
// for a match the caller has just joined, whose fee was taken on admission, it answers for that fee.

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
