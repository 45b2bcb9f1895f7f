#pragma once
// `swap_seats`: the host exchanges two slots, seated or empty (SwapSeatData).

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class SwapSeatsProcedure : public Procedure {
public:
    explicit SwapSeatsProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "swap_seats"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
