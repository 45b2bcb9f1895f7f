#pragma once
// `join_table`: the caller takes the first free slot of a table (JoinTableData).

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class JoinTableProcedure : public Procedure {
public:
    explicit JoinTableProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "join_table"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
