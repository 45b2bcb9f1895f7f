#pragma once
// `save_online_players`: puts the caller (and only the caller) at the end of the recently-online list.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class SaveOnlinePlayersProcedure : public Procedure {
public:
    explicit SaveOnlinePlayersProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "save_online_players"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
