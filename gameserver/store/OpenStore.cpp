#include "gameserver/store/OpenStore.h"

#include "gameserver/store/PostgresStore.h"
#include "gameserver/store/SqliteStore.h"

namespace hokm::server {

std::unique_ptr<Store> OpenStore(const ServerConfig& config) {
    if (PostgresStore::IsUrl(config.database))
        return std::make_unique<PostgresStore>(config.database, config.cluster.databaseConnections);
    return std::make_unique<SqliteStore>(config.DatabasePath(), config.databaseFullSync);
}

}  // namespace hokm::server
