/*
 * Runs a join in a fixed order: local coin and level checks, then the awaited server call between
 * showing and hiding the loading indicator. The caller gets only a table or nothing, so the
 * messages have to be shown from here.
 */
#include "client/tables/TableJoin.h"

#include "client/account/WalletState.h"
#include "client/localization/LocalizationManager.h"
#include "client/server/HokmClient.h"
#include "client/shell/Init.h"
#include "client/shell/SoundManager.h"
#include "client/tables/TableService.h"
#include "platform/Log.h"

namespace hokm::client {

// The services come by reference and are read again after the wait, so the caller must keep them
// alive until the task ends.
Task<std::optional<TableData>> JoinChecked(const TablePanelServices& services, int enterance, int reqLvl,
                                           std::string tableId) {
    HokmClient* client = services.client;
    if (!client) co_return std::nullopt;
    auto refuse = [&](const char* key) {
        if (services.sound) services.sound->PlayNotSfx();
        services.panels.ShowMessage(LocalizationManager::Text(QString::fromLatin1(key)));
    };
    // Exactly enough is enough: a price of 500 passes with 500 coins and is refused with 499.
    if (client->myWallet()->coins() < enterance) {
        refuse("tables.notEnoughCoins");
        co_return std::nullopt;
    }
    if (Init::myLevel < reqLvl) {
        refuse("menu.levelTooLow");
        co_return std::nullopt;
    }
    services.panels.ShowHideLoading(true);
    std::optional<TableData> joined;
    bool failed = false;
    try {
        Task<std::optional<TableData>> join = client->tables().JoinTable(std::move(tableId));
        joined = co_await join;
    } catch (const std::exception& e) {
        failed = true;  // the table service has told the player
    }
    // Reached after a thrown call too, since the catch swallows it, so the indicator does not stay
    // up.
    services.panels.ShowHideLoading(false);
    if (!joined && !failed) services.panels.ShowMessage(LocalizationManager::Text("tables.cannotJoin"));
    co_return joined;
}

}  // namespace hokm::client
