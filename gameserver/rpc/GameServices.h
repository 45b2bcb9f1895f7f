#pragma once
// What the game's procedures work with.

#include "gameserver/api/UtcClock.h"
#include "gameserver/config/ServerConfig.h"
#include "gameserver/sms/SmsSender.h"
#include "gameserver/store/Store.h"

namespace hokm::server {

class MatchHub;
class TableService;

struct GameServices {
    Store& store;
    const ServerConfig& config;
    const UtcClock& clock;
    MatchHub* hub = nullptr;  // absent where no realtime layer runs
    SmsSender* sms = nullptr;  // absent where no verification codes are sent
    TableService* tables = nullptr;  // absent where no custom tables are kept
};

}  // namespace hokm::server
