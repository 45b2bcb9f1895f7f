#pragma once
// `list_tables`: every open table, public and private, newest first (payload "{}").

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class ListTablesProcedure : public Procedure {
public:
    explicit ListTablesProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "list_tables"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;
    // Every browsing player asks for the whole list every few seconds: it is answered from text kept ready.
    std::string CallText(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
