#pragma once
// `get_server_timestamp`: the server's UTC time in milliseconds since 1970, as text.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class ServerTimestampProcedure : public Procedure {
public:
    explicit ServerTimestampProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "get_server_timestamp"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
