#pragma once
// `start_match`: the host starts the table's match (StartTablematchData).

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class StartMatchProcedure : public Procedure {
public:
    explicit StartMatchProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "start_match"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
