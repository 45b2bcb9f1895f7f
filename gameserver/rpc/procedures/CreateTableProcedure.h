#pragma once
// `create_table`: a public or private table with the caller as host in slot 0 (CreateTableData).

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class CreateTableProcedure : public Procedure {
public:
    explicit CreateTableProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "create_table"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
