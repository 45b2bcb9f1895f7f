/*
 * Holds the state of the one table the player sits at and drives the slots, buttons and chat from
 * it. Open takes the whole record and resets what an earlier table left behind, TableUpdated then
 * replaces only the players of that same table, and TableClosed or a confirmed exit hides the
 * lobby. The team and start buttons only send requests; their results come back as notifications.
 * Waiting work runs as coroutines on the scheduler, slot fills under fills_ and button actions
 * under lifetime_.
 */
#include "client/tables/TableLobby.h"

#include <QClipboard>
#include <QGuiApplication>

#include "client/account/ProfileRecord.h"
#include "client/localization/LocalizationManager.h"
#include "client/online/MatchMembership.h"
#include "client/server/HokmClient.h"
#include "client/shell/Init.h"
#include "client/social/ChatPanel.h"
#include "client/tables/TableService.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace hokm::client {

// The chat panel is built from services_, which is declared before it and so is already filled;
// the scheduler is dereferenced here and must not be null. Four empty slots are added at once, so
// seats_ has its full length before the first fill.
TableLobby::TableLobby(TablePanelServices services, Hooks hooks, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      hooks_(std::move(hooks)),
      chatPanel_(new ChatPanel(*services_.scheduler, services_.client, services_.panels, this)) {
    for (int i = 0; i < kSlots; ++i) seats_.push_back(LobbySlot{});
    if (HokmClient* client = services_.client) {
        connect(&client->tables(), &TableService::tableUpdated, this, &TableLobby::TableUpdated);
        connect(&client->tables(), &TableService::tableClosed, this, &TableLobby::TableClosed);
    }
}

// TableClosed and ExitConfirmed leave the chat themselves before they hide the lobby, so only a
// lobby still shown has a chat to leave.
TableLobby::~TableLobby() {
    if (shown_) chatPanel_->Leave();
}

// The field is written before the signal, so a handler that reads the property sees the new value.
// An unchanged value emits nothing.
void TableLobby::SetFlag(bool& field, bool value, void (TableLobby::*changed)()) {
    if (field == value) return;
    field = value;
    (this->*changed)();
}

void TableLobby::SetShown(bool shown) {
    // Hiding also drops the exit question, or the next table would open with it still showing.
    if (!shown) SetFlag(exitPanel_, false, &TableLobby::exitPanelChanged);
    SetFlag(shown_, shown, &TableLobby::shownChanged);
}

void TableLobby::Open(const TableData& table) {
    HokmClient* client = services_.client;
    chatPanel_->ShowHide(false);
    // The getters for the terms read from table_, so it is stored before their signals go out.
    table_ = table;
    currentPlayers_ = table.players;
    emit IDChanged();
    emit numTxtChanged();
    emit enteranceChanged();
    emit rewardChanged();
    emit lvlChanged();
    emit roundsChanged();
    emit hasChatChanged();
    emit hasEmojiChanged();
    emit hasBorChanged();
    emit cardDesignChanged();
    // The settings the table's match plays with; a table's match is no stake game.
    Init::table = 0;
    Init::enterance = table.entrance_price;
    Init::reward = table.reward;
    Init::roundCount = table.round_count;
    Init::hasBor = table.hasBor();
    Init::hasChat = table.hasChat();
    Init::hasEmoji = table.hasEmoji();
    // The same lobby object serves one table after another, so the button flags of the last one
    // are cleared here.
    SetFlag(startBtn_, false, &TableLobby::startBtnChanged);
    // Decided once per table; ShowTeamButtons relies on it at every later update. Without a client
    // the player is never the owner.
    SetFlag(isOwner_, client && client->MyUserID().toStdString() == table.host_id, &TableLobby::isOwnerChanged);
    SetFlag(changeTeamBtn1_, false, &TableLobby::changeTeamBtn1Changed);
    SetFlag(changeTeamBtn2_, false, &TableLobby::changeTeamBtn2Changed);
    SetFlag(chatBtn_, client && client->configs().chat, &TableLobby::chatBtnChanged);
    MarkOwnSlot();
    SetShown(true);
    // The panel and the id are passed as parameters, not captured: the coroutine keeps its
    // parameters, while the lambda object is gone once this statement ends.
    if (client && client->configs().chat)
        services_.scheduler->Spawn([](ChatPanel* chat, QString id) -> Task<> {
            Task<bool> join = chat->JoinGroup(id);
            co_await join;
        }(chatPanel_, ID()), lifetime_.Watch());
    // Only Open resets fills_; updates of the same table spawn their fills under the lifetime as
    // it then stands. The reset must come before the new Watch.
    fills_.Reset();
    services_.scheduler->Spawn(FillSlots(currentPlayers_, true), fills_.Watch());
}

void TableLobby::TableUpdated(const TableData& table) {
    currentPlayers_ = table.players;
    // An update for another table, or one that comes while the lobby is hidden, changes neither
    // the slots nor the buttons.
    if (!shown_ || table.table_id != table_.table_id) return;
    // Only the players and their count are taken over. The terms stay as Open stored them, so
    // their signals need not be sent again.
    table_.players = table.players;
    table_.current_players = table.current_players;
    MarkOwnSlot();
    if (table.current_players >= 2) SetFlag(startBtn_, true, &TableLobby::startBtnChanged);
    ShowTeamButtons();
    services_.scheduler->Spawn(FillSlots(currentPlayers_, false), fills_.Watch());
}

// With 2 seated the host gets neither button, with 3 the first, with 4 both. Both are worked out
// anew each time, so they also go off when a player leaves.
void TableLobby::ShowTeamButtons() {
    const int seated = table_.current_players;
    SetFlag(changeTeamBtn1_, isOwner_ && seated > 2, &TableLobby::changeTeamBtn1Changed);
    SetFlag(changeTeamBtn2_, isOwner_ && seated > 3, &TableLobby::changeTeamBtn2Changed);
}

// The own slot is the position in the list, not the player's seat field: for the ids a, empty, me
// it is 2. It falls back to 0 when the player is not among the first four or there is no user id.
void TableLobby::MarkOwnSlot() {
    const std::string me = services_.client ? services_.client->MyUserID().toStdString() : std::string();
    int mySlot = 0;
    for (int i = 0; i < static_cast<int>(currentPlayers_.size()) && i < kSlots; ++i)
        if (!me.empty() && currentPlayers_[i].user_id == me) mySlot = i;
    if (services_.client) services_.client->match().mySeatInTable = mySlot;
    if (hooks_.tablePlayers) {
        QStringList ids;
        // Empty ids are passed on too, so each id keeps its slot position.
        for (const PlayerInfo& p : currentPlayers_) ids.push_back(QString::fromStdString(p.user_id));
        hooks_.tablePlayers(ids);
    }
}

// Takes the players by value, because currentPlayers_ may be replaced while the profiles are
// awaited. A failed request is only logged: the slots are still filled, with whatever profiles are
// already known.
Task<> TableLobby::FillSlots(std::vector<PlayerInfo> players, bool withLoading) {
    HokmClient* client = services_.client;
    if (!client) co_return;
    std::vector<std::string> ids;
    for (const PlayerInfo& p : players)
        if (!p.user_id.empty()) ids.push_back(p.user_id);
    if (withLoading) services_.panels.ShowHideLoading(true);
    try {
        Task<std::vector<ApiUser>> profiles = client->GetProfiles(ids);
        co_await profiles;
    } catch (const std::exception& e) {
        Log::Warning(std::string("the lobby's profiles: ") + e.what());
    }
    if (withLoading) services_.panels.ShowHideLoading(false);
    // The request's own result is not used; names and avatars are looked up in receivedProfiles,
    // and only after the wait.
    const std::string me = client->MyUserID().toStdString();
    const auto& known = client->receivedProfiles();
    QList<LobbySlot> filled;
    for (int i = 0; i < kSlots; ++i) {
        LobbySlot slot;
        if (i < static_cast<int>(players.size()) && !players[i].user_id.empty()) {
            const PlayerInfo& p = players[i];
            slot.filled = true;
            slot.isMe = p.user_id == me;
            // The username stands unless a known profile has a display name that is not empty. A
            // player without a known profile keeps the default avatar and no vip mark.
            slot.displayName = QString::fromStdString(p.username);
            if (auto it = known.find(p.user_id); it != known.end()) {
                const ProfileRecord record = ProfileRecord::Unpack(it->second.avatar_url);
                if (!it->second.display_name.empty()) slot.displayName = QString::fromStdString(it->second.display_name);
                slot.avatar = AvatarPicture(record[ProfileRecord::avatarID]);
                slot.vip = record[ProfileRecord::vip] == "1";
            }
        }
        // Free slots are added as well, so two players still give four entries, the last two
        // empty.
        filled.push_back(slot);
    }
    // An update that changes nothing visible ends here without a signal.
    if (filled == seats_) co_return;
    seats_ = std::move(filled);
    emit seatsChanged();
}

// The chat is left while shown_ is still true, and a second closing returns at once, so it is not
// left twice.
void TableLobby::TableClosed(const QString&) {
    if (!shown_) return;
    chatPanel_->Leave();
    SetShown(false);
}

void TableLobby::OnBTN_ChangeTeam(int seatA) { services_.scheduler->Spawn(ChangeTeam(seatA), lifetime_.Watch()); }

// Seat 3 is always one side of the swap. From A B C D, where A plays with C, seatA 2 gives A B D C
// and pairs A with D. SeatA 1 gives A D C B, which keeps the pairs, but a following seatA 2 gives
// A D B C and pairs A with B.
Task<> TableLobby::ChangeTeam(int seatA) {
    if (!services_.client) co_return;
    services_.panels.ShowHideLoading(true);
    try {
        Task<std::optional<TableData>> swap = services_.client->tables().SwapSeat(table_.table_id, seatA, 3);
        co_await swap;  // the new order arrives as 103
    } catch (const std::exception& e) {
        Log::Warning(std::string("the team change failed: ") + e.what());
    }
    services_.panels.ShowHideLoading(false);
}

void TableLobby::OnBTN_Start() { services_.scheduler->Spawn(Start(), lifetime_.Watch()); }

// The lobby is not hidden here, whether the call succeeds or throws.
Task<> TableLobby::Start() {
    if (!services_.client) co_return;
    services_.panels.ShowHideLoading(true);
    try {
        Task<std::string> start = services_.client->tables().StartMatch(table_.table_id);
        co_await start;  // every seated player joins on 104
    } catch (const std::exception& e) {
        Log::Warning(std::string("the start failed: ") + e.what());
    }
    services_.panels.ShowHideLoading(false);
}

// Only raises the question; the server hears nothing until OnBTN_Exit_Confirm.
void TableLobby::OnBTN_Exit() { SetFlag(exitPanel_, true, &TableLobby::exitPanelChanged); }

void TableLobby::OnBTN_Exit_Cancel() { SetFlag(exitPanel_, false, &TableLobby::exitPanelChanged); }

void TableLobby::OnBTN_Exit_Confirm() { services_.scheduler->Spawn(ExitConfirmed(), lifetime_.Watch()); }

Task<> TableLobby::ExitConfirmed() {
    services_.panels.ShowHideLoading(true);
    if (services_.client) {
        Task<bool> leave = services_.client->tables().LeaveTable(table_.table_id);
        co_await leave;  // a failed leave counts as left
    }
    // As in TableClosed, the chat is left before the lobby is hidden.
    chatPanel_->Leave();
    services_.panels.ShowHideLoading(false);
    SetShown(false);
}

// A copy hook replaces the system clipboard instead of adding to it. The toast text takes the
// number in its placeholder.
void TableLobby::OnBTN_CopyNum() {
    const QString number = numTxt();
    if (hooks_.copyToClipboard) hooks_.copyToClipboard(number);
    else if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(number);
    const QString toast = LocalizationManager::Text("tables.numberCopied").arg(number);
    if (hooks_.showToast) hooks_.showToast(toast);
}

// Spawned without a lifetime, unlike the other tasks, because the lobby is about to be destroyed
// and the request must not depend on it. The coroutine therefore gets the client and the id as its
// own parameters and touches no member.
void TableLobby::LeaveOnQuit() {
    if (!shown_ || !services_.client) return;
    services_.scheduler->Spawn([](HokmClient* client, std::string id) -> Task<> {
        Task<bool> leave = client->tables().LeaveTable(std::move(id));
        co_await leave;
    }(services_.client, table_.table_id));
}

}  // namespace hokm::client
