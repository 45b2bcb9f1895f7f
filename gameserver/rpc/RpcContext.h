#pragma once
// Who calls a procedure. The presence is set only for calls over the realtime socket.

#include <string>

#include "gameserver/match/MatchTypes.h"

namespace hokm::server {

struct RpcContext {
    std::string userId;
    std::string username;
    const Presence* presence = nullptr;
};

}  // namespace hokm::server
