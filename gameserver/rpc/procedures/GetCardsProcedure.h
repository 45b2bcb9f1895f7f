/*
 * Declares a procedure that takes the player from the call's context, so the payload has no say in
 * whose cards are listed.
 */
#pragma once
// `get_cards`: the card designs the caller owns.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class GetCardsProcedure : public Procedure {
public:
    explicit GetCardsProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "get_cards"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    // Not owned here, so the services must outlive the procedure.
    GameServices& s_;
};

}  // namespace hokm::server
