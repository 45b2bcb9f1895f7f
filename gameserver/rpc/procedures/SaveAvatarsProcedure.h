#pragma once
// `save_avatars`: adds the listed avatars the caller does not own yet, at the server's prices.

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
