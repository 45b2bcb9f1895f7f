/*
 * Keeps two card lists: allCards_, built from the last server listing, and cards_, the part that
 * passes the filters and the search. While the browser is shown, a spawned loop fetches the
 * tables, asks for the hosts' profiles, rebuilds allCards_ and narrows it; a new search or filter
 * repeats only the narrowing. Two lifetimes separate the work: refresh_ covers the loop and is
 * reset by Show and Hide, while lifetime_ covers joins and leaves, which go on after the browser
 * hides.
 */
#include "client/tables/Tables.h"

#include <algorithm>

#include "client/account/ProfileRecord.h"
#include "client/server/HokmClient.h"
#include "client/tables/TableJoin.h"
#include "client/tables/TableService.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace hokm::client {

namespace {

// Without a host profile the card keeps the table's host_name and the default level, avatar and
// vip values. A profile with an empty display name also keeps host_name.
TableCard CardOf(const TableData& table, const ApiUser* host) {
    TableCard card;
    card.ID = QString::fromStdString(table.table_id);
    card.numTxt = QString::fromStdString(table.Number());
    card.enterance = table.entrance_price;
    card.reward = table.reward;
    card.reqLvl = table.lvl;
    card.round = table.round_count;
    card.joined = table.current_players;
    card.hasBor = table.hasBor();
    card.hasChat = table.hasChat();
    card.hasEmoji = table.hasEmoji();
    card.ownerName = QString::fromStdString(table.host_name);
    if (host) {
        const ProfileRecord record = ProfileRecord::Unpack(host->avatar_url);
        if (!host->display_name.empty()) card.ownerName = QString::fromStdString(host->display_name);
        // atoi gives 0 for empty or non-numeric text, so the level is raised to at least 1: ""
        // gives 1, "12" gives 12.
        card.ownerLvl = std::max(1, std::atoi(record[ProfileRecord::level].c_str()));
        card.ownerAvatar = AvatarPicture(record[ProfileRecord::avatarID]);
        card.ownerVip = record[ProfileRecord::vip] == "1";
    }
    return card;
}

// Fails in two cases only: the table has the option and the filter says no, or it lacks it and the
// filter says yes. With both, either kind passes.
bool OptionPasses(bool has, int filter) {
    return !(has && filter == TableFilter::no) && !(!has && filter == TableFilter::yes);
}

}  // namespace

Tables::Tables(TablePanelServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)), filters_(new TableFilter(services_.sound, this)) {
    connect(filters_, &TableFilter::applied, this, &Tables::ApplyFilters);
}

Tables::~Tables() = default;

void Tables::Show() {
    // Ends a loop that is already running, so a second Show replaces it instead of adding another.
    // shown_ must be true before the spawn below, because RefreshLoop tests it first.
    refresh_.Reset();
    if (!shown_) {
        shown_ = true;
        emit shownChanged();
    }
    if (services_.scheduler) services_.scheduler->Spawn(RefreshLoop(), refresh_.Watch());
}

void Tables::Hide() {
    refresh_.Reset();
    filters_->Hide();
    if (!shown_) return;
    shown_ = false;
    emit shownChanged();
}

Task<> Tables::RefreshLoop() {
    while (shown_) {
        Task<> refresh = RefreshTables();
        co_await refresh;
        // The wait starts after the refresh has ended, so requests do not overlap: a refresh of
        // 0.5 s makes the period 3.5 s.
        co_await Wait(kRefreshSeconds);
    }
}

Task<> Tables::RefreshTables() {
    if (!services_.client) co_return;
    std::vector<TableData> tables;
    try {
        Task<std::vector<TableData>> list = services_.client->tables().GetTablesList();
        tables = co_await list;
    } catch (const std::exception& e) {
        Log::Warning(std::string("list_tables failed, the cards stay: ") + e.what());
        // A failed call keeps the old cards and leaves loaded_ alone. A refusal does not come this
        // way: GetTablesList returns an empty list for it, which clears the cards.
        co_return;
    }
    Task<> rebuild = OnTablesUpdated(std::move(tables));
    co_await rebuild;
}

Task<> Tables::OnTablesUpdated(std::vector<TableData> tables) {
    HokmClient* client = services_.client;
    if (!client) co_return;
    std::vector<std::string> hosts;
    for (const TableData& table : tables)
        if (table.isPublic) hosts.push_back(table.host_id);
    try {
        Task<std::vector<ApiUser>> profiles = client->GetProfiles(hosts);
        co_await profiles;
    } catch (const std::exception& e) {
        Log::Warning(std::string("the hosts' profiles: ") + e.what());  // the cards show the user names
    }
    const std::string me = client->MyUserID().toStdString();
    // Read after the await, so it includes what GetProfiles brought in. If that call failed, hosts
    // whose profiles the client already holds still get their full card.
    const auto& known = client->receivedProfiles();
    QList<TableCard> cards;
    for (const TableData& table : tables) {
        if (!table.isPublic) continue;
        if (table.Seats(me)) {
            // The lambda captures nothing on purpose: captures live in the closure, a temporary
            // that is gone once the coroutine suspends, while parameters are kept in the
            // coroutine's frame. lifetime_ rather than refresh_ lets the leave finish after Hide.
            services_.scheduler->Spawn([](HokmClient* c, std::string id) -> Task<> {
                Task<bool> leave = c->tables().LeaveTable(std::move(id));
                co_await leave;
            }(client, table.table_id), lifetime_.Watch());
            continue;
        }
        auto host = known.find(table.host_id);
        cards.push_back(CardOf(table, host == known.end() ? nullptr : &host->second));
    }
    allCards_ = std::move(cards);
    ApplyFiltersAndSearch();
    // Set by the first listing that gets through and not cleared by Hide, so reopening the browser
    // shows the old cards until the refresh arrives.
    if (!loaded_) {
        loaded_ = true;
        emit loadedChanged();
    }
}

void Tables::SetSearch(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed == searchValue_) return;
    searchValue_ = trimmed;
    emit searchValueChanged();
    ApplyFiltersAndSearch();
}

void Tables::ApplyFilters(int rounds, int bor, int chat, int emoji) {
    roundFilter_ = rounds;
    borFilter_ = bor;
    chatFilter_ = chat;
    emojiFilter_ = emoji;
    ApplyFiltersAndSearch();
}

bool Tables::Passes(const TableCard& card) const {
    if (roundFilter_ > 0 && card.round != roundFilter_) return false;
    if (!OptionPasses(card.hasBor, borFilter_) || !OptionPasses(card.hasChat, chatFilter_) ||
        !OptionPasses(card.hasEmoji, emojiFilter_))
        return false;
    if (searchValue_.isEmpty()) return true;
    // Both sides are compared as parsed numbers, so "007" finds table 7. Search text that is not a
    // table number matches no card.
    const auto wanted = ParseTableNumber(searchValue_.toStdString());
    return wanted && ParseTableNumber(card.numTxt.toStdString()) == wanted;
}

void Tables::ApplyFiltersAndSearch() {
    QList<TableCard> shown;
    for (const TableCard& card : allCards_)
        if (Passes(card)) shown.push_back(card);
    // An unchanged result emits nothing, so the periodic refresh does not make the view rebuild
    // its cards.
    if (shown == cards_) return;
    cards_ = std::move(shown);
    emit cardsChanged();
}

void Tables::OnBTN_Join(const QString& tableId) {
    if (services_.scheduler) services_.scheduler->Spawn(Join(tableId), lifetime_.Watch());
}

Task<> Tables::Join(QString tableId) {
    // Searches allCards_, not cards_, so a card that a filter has just hidden can still be joined.
    // A table gone from the last listing ends the join silently.
    auto card = std::find_if(allCards_.begin(), allCards_.end(), [&](const TableCard& c) { return c.ID == tableId; });
    if (card == allCards_.end()) co_return;
    // The card's values are read before the await. A refresh can replace allCards_ while the join
    // is pending, so the iterator must not be used after this line.
    Task<std::optional<TableData>> join = JoinChecked(services_, card->enterance, card->reqLvl, tableId.toStdString());
    std::optional<TableData> joined = co_await join;
    if (!joined) co_return;
    Hide();  // its refreshes would close the lobby the player may host later
    if (services_.openLobby) services_.openLobby(*joined);
}

}  // namespace hokm::client
