#pragma once
// `after_get_daily_reward`: advances the daily-reward day when a claim is due.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class DailyRewardProcedure : public Procedure {
public:
    explicit DailyRewardProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "after_get_daily_reward"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
