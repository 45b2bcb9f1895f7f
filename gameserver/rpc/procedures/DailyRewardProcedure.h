#pragma once
// `after_get_daily_reward`: claims the due daily reward: pays its entry when the client has not and advances the day.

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
