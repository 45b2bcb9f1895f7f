#pragma once
// Joining a table the player picked (from the browser or by number): the
// player's coins and level are checked first, then the server is asked
// behind the loading indicator. A refusal shows its message; a failed call
// is the table service's to report.

#include <optional>

#include "client/tables/TablePanelServices.h"
#include "platform/Task.h"

namespace hokm::client {

// The joined table, or none (refused before or by the server, or failed).
Task<std::optional<TableData>> JoinChecked(const TablePanelServices& services, int enterance, int reqLvl,
                                           std::string tableId);

}  // namespace hokm::client
