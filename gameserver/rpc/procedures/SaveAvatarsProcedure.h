#pragma once
// `save_avatars`: buys the listed avatars the caller does not own yet at the server's prices, when the payload offers them.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class SaveAvatarsProcedure : public Procedure {
public:
    explicit SaveAvatarsProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "save_avatars"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
