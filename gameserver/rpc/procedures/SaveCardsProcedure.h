#pragma once
// `save_cards`: adds the listed card designs the caller is entitled to.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class SaveCardsProcedure : public Procedure {
public:
    explicit SaveCardsProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "save_cards"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
