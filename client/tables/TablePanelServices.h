#pragma once
// What the custom-table screens of the menu need: the game clock, the
// server client, the sounds, the menu's loading and message panels, the
// card design the player chose, and the lobby they open.

#include <functional>

#include "client/shell/MenuPanels.h"
#include "client/tables/TableRecords.h"

namespace hokm {
class Scheduler;
}

namespace hokm::client {

class HokmClient;
class SoundManager;

struct TablePanelServices {
    hokm::Scheduler* scheduler = nullptr;
    HokmClient* client = nullptr;
    SoundManager* sound = nullptr;  // none: no sound
    MenuPanels panels;
    std::function<int()> cardDesign;                      // the "SelectedCard" design; none: 0
    std::function<void(const TableData&)> openLobby;      // the player sits at the table
};

}  // namespace hokm::client
