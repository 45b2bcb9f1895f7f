#pragma once
// What a connection works with: the account side for tokens and the HTTP API,
// the realtime side for sockets, and the limits.

#include "gameserver/api/AccountService.h"
#include "gameserver/api/HttpApi.h"
#include "gameserver/config/ServerConfig.h"
#include "gameserver/net/EnvelopeRouter.h"
#include "gameserver/net/HandlerPool.h"
#include "gameserver/net/SessionRegistry.h"
#include "gameserver/social/ChannelService.h"

namespace hokm::server {

class MatchHub;

struct SocketServices {
    const ServerConfig& config;
    AccountService& accounts;
    HttpApi& api;
    SessionRegistry& registry;
    EnvelopeRouter& router;
    HandlerPool& handlers;
    MatchHub* hub = nullptr;
    ChannelService* channels = nullptr;
};

}  // namespace hokm::server
