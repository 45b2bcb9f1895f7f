/*
 * Declares a procedure whose answer depends on the calling user alone, so a payload cannot ask for
 * another player's avatars.
 */
#pragma once
// `get_avatars`: the avatars the caller owns.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class GetAvatarsProcedure : public Procedure {
public:
    explicit GetAvatarsProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "get_avatars"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    // Held by reference: the services must outlive this object.
    GameServices& s_;
};

}  // namespace hokm::server
