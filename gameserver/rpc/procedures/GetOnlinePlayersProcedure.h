#pragma once
// `get_online_players`: the shared list of players who recently opened the menu.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class GetOnlinePlayersProcedure : public Procedure {
public:
    explicit GetOnlinePlayersProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "get_online_players"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
