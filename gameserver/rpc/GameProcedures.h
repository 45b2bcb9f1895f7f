#pragma once
// Registers every procedure of the game.

#include "gameserver/rpc/GameServices.h"
#include "gameserver/rpc/ProcedureTable.h"

namespace hokm::server {

void RegisterGameProcedures(ProcedureTable& table, GameServices& services);

}  // namespace hokm::server
