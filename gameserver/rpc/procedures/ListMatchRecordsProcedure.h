#pragma once
// `list_match_records`: the caller's last finished matches, newest first, each with the
// caller's place; get_match_record gives one of them whole.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class ListMatchRecordsProcedure : public Procedure {
public:
    static constexpr int kLimit = 20;
    explicit ListMatchRecordsProcedure(GameServices& services) : s_(services) {}
    const char* Id() const override { return "list_match_records"; }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    GameServices& s_;
};

}  // namespace hokm::server
