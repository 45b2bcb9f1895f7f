#pragma once
// `get_match_record`: the whole record of one finished match the caller played (seeds, hokms,
// every card with its seat and time, the final score), as settlement stored it. Another
// player's match, or no such match, is refused alike.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class GetMatchRecordProcedure : public Procedure {
public:
    static constexpr const char* kNotYours = "This match is not among your games.";
    explicit GetMatchRecordProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "get_match_record"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
