/*
 * Finds a private table by the number typed and joins it. OnBTN_Join spawns SearchAndJoin, which
 * fetches the table list, gives up the player's seats at private tables and passes the match to
 * Join. Join hides the panel and opens the lobby only once JoinChecked returns a table; otherwise
 * the panel stays up.
 */
#include "client/tables/PrivateTable.h"

#include "client/localization/LocalizationManager.h"
#include "client/server/HokmClient.h"
#include "client/tables/TableJoin.h"
#include "client/tables/TableService.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace hokm::client {

PrivateTable::PrivateTable(TablePanelServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

PrivateTable::~PrivateTable() = default;

void PrivateTable::Show() {
    if (shown_) return;
    shown_ = true;
    emit shownChanged();
}

void PrivateTable::Hide() {
    if (!shown_) return;
    shown_ = false;
    emit shownChanged();
}

void PrivateTable::SetTableNum(const QString& text) {
    if (tableNum_ == text) return;
    tableNum_ = text;
    emit tableNumChanged();
}

void PrivateTable::OnBTN_Join() {
    if (services_.scheduler) services_.scheduler->Spawn(SearchAndJoin(), lifetime_.Watch());
}

Task<> PrivateTable::SearchAndJoin() {
    HokmClient* client = services_.client;
    const std::string typed = tableNum_.trimmed().toStdString();
    if (typed.empty()) {
        services_.panels.ShowMessage(LocalizationManager::Text("tables.enterNumber"));
        co_return;
    }
    if (!client) co_return;
    // Text that gives no number is not refused here; the list is still walked and the search ends
    // with the not found message.
    const auto wanted = ParseTableNumber(typed);
    std::vector<TableData> tables;
    services_.panels.ShowHideLoading(true);
    try {
        Task<std::vector<TableData>> list = client->tables().GetTablesList();
        tables = co_await list;
    } catch (const std::exception& e) {
        Log::Warning(std::string("list_tables failed: ") + e.what());
        services_.panels.ShowHideLoading(false);
        services_.panels.ShowMessage(LocalizationManager::Text("menu.serverError"));
        co_return;
    }
    services_.panels.ShowHideLoading(false);
    const std::string me = client->MyUserID().toStdString();
    std::optional<TableData> found;
    // The loop doesn't stop at a match, because later private tables may still hold a seat of the
    // player's to leave.
    for (const TableData& table : tables) {
        if (table.isPublic) continue;
        if (table.Seats(me)) {
            Task<bool> leave = client->tables().LeaveTable(table.table_id);
            co_await leave;
        }
        // Testing wanted first matters: two texts that both fail to parse would otherwise compare
        // equal and pick a wrong table.
        if (wanted && ParseTableNumber(table.Number()) == wanted) found = table;
    }
    if (!found) {
        services_.panels.ShowMessage(LocalizationManager::Text("tables.notFound"));
        co_return;
    }
    Task<> join = Join(std::move(*found));
    co_await join;
}

// The table is taken by value, so the coroutine owns it while it waits.
Task<> PrivateTable::Join(TableData table) {
    Task<std::optional<TableData>> join = JoinChecked(services_, table.entrance_price, table.lvl, table.table_id);
    std::optional<TableData> joined = co_await join;
    if (!joined) co_return;
    Hide();
    if (services_.openLobby) services_.openLobby(*joined);
}

}  // namespace hokm::client
