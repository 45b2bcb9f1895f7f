#pragma once
// `leave_table`: the caller leaves a table; the host leaving removes it (LeaveTableData).

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class LeaveTableProcedure : public Procedure {
public:
    explicit LeaveTableProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "leave_table"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
