#pragma once
// The store a configuration names: PostgreSQL for a postgresql:// address, else the SQLite file.

#include <memory>

#include "gameserver/config/ServerConfig.h"
#include "gameserver/store/Store.h"

namespace hokm::server {

std::unique_ptr<Store> OpenStore(const ServerConfig& config);

}  // namespace hokm::server
