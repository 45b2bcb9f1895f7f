/*
 * Keeps the open custom tables and carries out creating, joining, swapping, leaving and starting
 * them. A change is checked under mutex_, written to the store, then applied in memory; Changed
 * then drops the cached texts and tells the cluster, and the seated players are notified. tables_
 * holds the records and tableOf_ maps each player to their table, so both must change together.
 * Public calls first ask Elsewhere whether another node keeps the table and otherwise run the
 * matching "Here" method. Vacate and CloseTable are the shared ways out of a table, used by
 * leaving, moving, and Sweep for players who stay offline.
 */
#include "gameserver/tables/TableService.h"

#include <algorithm>

#include "gameserver/api/ApiError.h"
#include "gameserver/tables/LevelRules.h"
#include "gameserver/tables/TableJson.h"
#include "gameserver/tables/TableNumber.h"

namespace hokm::server {

namespace {

constexpr const char* kSubject = "table";
constexpr const char* kHostLeft = "The host left the table.";
constexpr const char* kHostAway = "The host has been away too long.";
constexpr const char* kTableGone = "The table is closed or its match has started.";
constexpr const char* kNotSeated = "You are not at this table.";
constexpr const char* kServerGone = "The table's server stopped.";
// Must equal the size of TableRecord::slots, which loops here index by it.
constexpr int kSlots = 4;

std::string Coins(std::int64_t amount) { return std::to_string(amount) + " coins"; }

}  // namespace

// Restores the tables saved by an earlier run. tableOf_ is not stored; it is rebuilt from the
// slots.
TableService::TableService(Store& store, const ServerConfig& config, const UtcClock& clock,
                           NotificationService& notifications, SessionDirectory& sessions, MatchLedger& ledger,
                           MatchHub* hub, ChannelService* channels)
    : store_(store),
      config_(config),
      clock_(clock),
      notifications_(notifications),
      sessions_(sessions),
      ledger_(ledger),
      hub_(hub),
      channels_(channels) {
    for (TableRecord& table : store_.LoadTables()) {
        for (const auto& slot : table.slots) {
            if (slot) tableOf_[slot->userId] = table.tableId;
        }
        // The chat group is opened before the record is moved into tables_, while its seats can
        // still be read.
        if (channels_) channels_->OpenGroup(table.tableId, SeatedIds(table));
        tables_.emplace(table.tableId, std::move(table));
    }
}

// Lets a caller hold a null service: the call then fails as Unimplemented instead of using the
// pointer.
TableService& TableService::Require(TableService* service, const char* procedureId) {
    if (!service)
        throw ApiError(ErrorCode::Unimplemented, std::string(procedureId) + ": custom tables are not kept here.");
    return *service;
}

// ---- reading ----

TableRecord* TableService::Find(const std::string& tableId) {
    const auto it = tables_.find(tableId);
    return it == tables_.end() ? nullptr : &it->second;
}

// Returns the zero-based slot, or -1 when the player is not seated here.
int TableService::SlotOf(const TableRecord& table, const std::string& userId) {
    for (int i = 0; i < kSlots; ++i) {
        if (table.slots[i] && table.slots[i]->userId == userId) return i;
    }
    return -1;
}

std::vector<std::string> TableService::SeatedIds(const TableRecord& table) const {
    std::vector<std::string> ids;
    for (const auto& slot : table.slots) {
        if (slot) ids.push_back(slot->userId);
    }
    return ids;
}

int TableService::LevelOf(const std::string& userId) const {
    return LevelRules(config_.levelXp).LevelOf(store_.GetWallet(userId).xp);
}

// Designs are compared as text ids. The free list is checked first, so a free design needs no
// store read.
bool TableService::MayShowDesign(const std::string& userId, int design) const {
    const std::string id = std::to_string(design);
    const auto& free = config_.freeCardDesigns;
    if (std::find(free.begin(), free.end(), id) != free.end()) return true;
    const auto owned = store_.OwnedCards(userId);
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

std::size_t TableService::OpenTables() const {
    std::lock_guard lock(mutex_);
    return tables_.size();
}

// Two caches serve this: dataText_ holds each table's text and listText_ the joined answer. After
// one table changes, only that table is written out again and the rest are reused. The shared
// pointer keeps an answer alive for its reader even after Changed resets listText_.
std::shared_ptr<const std::string> TableService::ListText() const {
    // With a cluster the list covers every node, so the local cache is bypassed and mutex_ is not
    // taken.
    if (cluster_) return cluster_->ListText();
    std::lock_guard lock(mutex_);
    if (listText_) return listText_;
    std::vector<TableJson::Listed> listed;
    listed.reserve(tables_.size());
    for (const auto& [id, table] : tables_) {
        auto cached = dataText_.find(id);
        if (cached == dataText_.end()) cached = dataText_.emplace(id, TableJson::Data(table).dump()).first;
        listed.push_back({table.createdAt, id, cached->second});
    }
    listText_ = std::make_shared<const std::string>(TableJson::ListAnswer(std::move(listed)));
    return listText_;
}

// Call this with mutex_ held and after tables_ has been updated, since it looks the table up to
// tell a change from a removal. Called before a new table is inserted, it would report the table
// as dropped; called before an erase, as still kept.
void TableService::Changed(const std::string& tableId) {
    dataText_.erase(tableId);
    listText_.reset();
    if (!cluster_) return;
    if (const TableRecord* table = Find(tableId)) {
        // The entry was erased above, so emplace always stores the new text, which ListText's
        // cache then shares.
        const std::string& text = dataText_.emplace(tableId, TableJson::Data(*table).dump()).first->second;
        cluster_->Kept(tableId, text, SeatedIds(*table));
    } else {
        cluster_->Dropped(tableId);
    }
}

// ---- across the cluster ----

void TableService::JoinCluster(TableCluster* cluster) {
    std::lock_guard lock(mutex_);
    // Groups are closed while tables_ still lists their ids. The tables leave memory only; their
    // stored rows are untouched here.
    if (channels_) {
        for (const auto& [id, table] : tables_) channels_->CloseGroup(id);
    }
    tables_.clear();
    tableOf_.clear();
    awaySince_.clear();
    dataText_.clear();
    listText_.reset();
    cluster_ = cluster;
}

// The field names are the ones Serve reads back, so both must change together. The seats matter
// only to a swap.
nlohmann::json TableService::CallOf(const std::string& op, const SeatedPlayer& caller, const std::string& tableId,
                                    int seatA, int seatB) {
    return {{"op", op},           {"user_id", caller.userId}, {"username", caller.username},
            {"table_id", tableId}, {"seat_a", seatA},          {"seat_b", seatB}};
}

std::optional<nlohmann::ordered_json> TableService::Elsewhere(const std::string& tableId,
                                                              const nlohmann::json& call) {
    // An empty result tells the caller to handle the call on this node, which also covers a table
    // that nobody keeps: the "Here" method then refuses it as gone.
    if (!cluster_) return std::nullopt;
    {
        std::lock_guard lock(mutex_);
        if (tables_.count(tableId)) return std::nullopt;
    }
    // Without the lock: the keeper's answer may come with its own calls to this node.
    return cluster_->Call(tableId, call);
}

// Runs a call passed on by another node. It goes straight to the "Here" methods, not to Join or
// Leave, so it cannot be forwarded again.
nlohmann::ordered_json TableService::Serve(const nlohmann::json& call) {
    const std::string op = call.value("op", "");
    const SeatedPlayer caller{call.value("user_id", ""), call.value("username", "")};
    const std::string tableId = call.value("table_id", "");
    if (op == "join") return JoinHere(caller, tableId);
    // A missing seat becomes -1, which SwapHere refuses as out of range.
    if (op == "swap") return SwapHere(caller, tableId, call.value("seat_a", -1), call.value("seat_b", -1));
    if (op == "leave") return LeaveHere(caller, tableId);
    if (op == "start") return StartHere(caller, tableId);
    throw ApiError(ErrorCode::InvalidArgument, "Unknown table call: " + op);
}

void TableService::SeatedHere(const std::string& userId) {
    if (cluster_) cluster_->SeatedHere(userId);
}

// The player has sat down at another node's table. If they host one here, it closes for everyone
// at it.
void TableService::LetGo(const std::string& userId) {
    std::lock_guard lock(mutex_);
    Vacate(userId, kHostLeft);
}

void TableService::CloseGone(const std::string& tableId, const std::string& dataText) {
    // With exceptions turned off, bad text gives a discarded value that is not an object. The
    // stored row and chat group are therefore removed even when nobody can be notified.
    auto data = nlohmann::ordered_json::parse(dataText, nullptr, false);
    store_.DeleteTable(tableId);
    if (channels_) channels_->CloseGroup(tableId);
    if (!data.is_object()) return;
    std::vector<std::string> seated;
    for (const auto& player : data.value("players", nlohmann::ordered_json::array())) {
        const std::string id = player.value("user_id", "");
        // An empty user_id marks an empty slot before the last seated player, not someone to
        // notify.
        if (!id.empty()) seated.push_back(id);
    }
    data["status"] = "closed";
    Notify(seated, kClosed, "table_closed", data, "", kServerGone);
}

void TableService::ForgetStoredTables() {
    // Works on the store alone; tables held in tables_ stay as they are.
    for (const TableRecord& table : store_.LoadTables()) store_.DeleteTable(table.tableId);
}

// ---- changes ----

void TableService::ChargePrivateTable(const std::string& userId, const std::string& tableId, std::int64_t now) {
    // Runs inside Create's transaction, so a Refusal thrown here, or later in that transaction,
    // undoes whatever was charged. A fee of 0 leaves no fee row.
    const std::int64_t fee = config_.tables.privateTableFee;
    if (fee == 0) return;
    // The client charges the fee itself with start_game; when that came first, its held fee pays.
    if (store_.TakeHeldEntryFee(userId, fee)) {
        // Stored as acknowledged because the client's own charge has already arrived and must not
        // be matched again.
        store_.InsertTableFee(userId, tableId, fee, true, now);
        return;
    }
    if (!store_.ApplyWalletChange(userId, WalletDelta{-fee, 0, 0, 0, 0}, "private_table", tableId, now))
        throw Refusal{"Not enough coins for a private table (" + Coins(fee) + ")."};
    // Stored as unacknowledged, so that the client's charge, still to come, can be matched to it.
    store_.InsertTableFee(userId, tableId, fee, false, now);
}

nlohmann::ordered_json TableService::Create(const SeatedPlayer& caller, const TableTerms& terms) {
    const std::int64_t now = clock_.NowMs();
    std::lock_guard lock(mutex_);
    const FeatureSwitches& features = config_.features;
    if (terms.isPublic && !features.publicTable) return TableJson::Refusal("Public tables are turned off.");
    if (!terms.isPublic && !features.privateTable) return TableJson::Refusal("Private tables are turned off.");
    // A VIP time that ends exactly now no longer counts.
    if (features.tableVip && store_.GetWallet(caller.userId).vipUntil <= now)
        return TableJson::Refusal("Only VIP players can create tables.");
    const auto sitting = tableOf_.find(caller.userId);
    const TableRecord* current = sitting == tableOf_.end() ? nullptr : Find(sitting->second);
    // Creating a table closes the one the caller hosts, so that one is not counted. With a limit
    // of 50 and 50 open, its host may still replace it (49 < 50) while anyone else is refused.
    // Sitting at another host's table frees nothing.
    const bool hostsOne = current && current->hostId == caller.userId;
    if (tables_.size() - (hostsOne ? 1 : 0) >= config_.tables.maxOpenTables)
        return TableJson::Refusal("Too many tables are open; try again later.");
    if (LevelOf(caller.userId) < terms.lvl) return TableJson::Refusal("Your level is below the table's level.");
    if (!MayShowDesign(caller.userId, terms.cardDesign)) return TableJson::Refusal("That card design is not yours.");

    TableRecord table = terms.Table();
    // An id already used here is skipped without asking the cluster. A successful Claim reserves
    // the id, so each failure path below must give it back with Dropped.
    table.tableId = TableNumber::Fresh(random_, [this](const std::string& id) {
        return tables_.count(id) != 0 || (cluster_ && !cluster_->Claim(id));
    });
    table.hostId = caller.userId;
    table.hostName = caller.username;  // the session's: the client finds its own tables by it
    table.createdAt = now;
    table.slots[0] = SeatedPlayer{caller.userId, caller.username};
    try {
        // The fee, the check of the entrance price and the saved row succeed or fail as one. If
        // the price is refused after a private-table fee was taken, throwing Refusal rolls the fee
        // back; returning normally would commit it.
        store_.Transaction([&] {
            if (!table.isPublic) ChargePrivateTable(caller.userId, table.tableId, now);
            if (auto refusal = ledger_.RefusalToPay(caller.userId, table.entrancePrice)) throw Refusal{*refusal};
            store_.SaveTable(table);
        });
    } catch (const Refusal& refusal) {
        if (cluster_) cluster_->Dropped(table.tableId);
        return TableJson::Refusal(refusal.message);
    } catch (...) {
        // Any other error also releases the claimed id before it travels on.
        if (cluster_) cluster_->Dropped(table.tableId);
        throw;
    }
    // The old table is left only once the new one is stored, so a refused request keeps the
    // caller's seat. This must precede the next line: Vacate finds the old table through tableOf_.
    Vacate(caller.userId, kHostLeft);
    tableOf_[caller.userId] = table.tableId;
    SeatedHere(caller.userId);
    if (channels_) channels_->OpenGroup(table.tableId, {caller.userId});
    nlohmann::ordered_json answer = TableJson::Success();
    answer["table_id"] = table.tableId;
    answer["table_data"] = TableJson::Data(table);
    // Copied because the record, with its id, is moved into tables_ on the next line, and Changed
    // still needs the id.
    const std::string tableId = table.tableId;
    tables_.emplace(tableId, std::move(table));
    Changed(tableId);
    return answer;
}

nlohmann::ordered_json TableService::Join(const SeatedPlayer& caller, const std::string& tableId) {
    if (auto answer = Elsewhere(tableId, CallOf("join", caller, tableId))) return *answer;
    return JoinHere(caller, tableId);
}

nlohmann::ordered_json TableService::Swap(const SeatedPlayer& caller, const std::string& tableId, int seatA,
                                          int seatB) {
    if (auto answer = Elsewhere(tableId, CallOf("swap", caller, tableId, seatA, seatB))) return *answer;
    return SwapHere(caller, tableId, seatA, seatB);
}

nlohmann::ordered_json TableService::Leave(const SeatedPlayer& caller, const std::string& tableId) {
    if (auto answer = Elsewhere(tableId, CallOf("leave", caller, tableId))) return *answer;
    return LeaveHere(caller, tableId);
}

nlohmann::ordered_json TableService::Start(const SeatedPlayer& caller, const std::string& tableId) {
    if (auto answer = Elsewhere(tableId, CallOf("start", caller, tableId))) return *answer;
    return StartHere(caller, tableId);
}

nlohmann::ordered_json TableService::JoinHere(const SeatedPlayer& caller, const std::string& tableId) {
    std::lock_guard lock(mutex_);
    TableRecord* table = Find(tableId);
    if (!table) return TableJson::Refusal(kTableGone);
    // Joining twice is thrown as an error, unlike the other obstacles here, which come back as
    // refusals.
    if (SlotOf(*table, caller.userId) >= 0)
        throw ApiError(ErrorCode::AlreadyExists, "Already joined table " + tableId + ".");
    // Takes the first empty slot: with 0 and 2 occupied, the player gets 1.
    const auto free = std::find(table->slots.begin(), table->slots.end(), std::nullopt);
    if (free == table->slots.end()) return TableJson::Refusal("The table is full.");
    if (LevelOf(caller.userId) < table->lvl) return TableJson::Refusal("Your level is below the table's level.");
    if (auto refusal = ledger_.RefusalToPay(caller.userId, table->entrancePrice)) return TableJson::Refusal(*refusal);

    // The change is made on a copy and saved first. If SaveTable throws, the table in memory still
    // matches what was stored.
    TableRecord joined = *table;
    joined.slots[static_cast<std::size_t>(free - table->slots.begin())] = SeatedPlayer{caller.userId, caller.username};
    store_.SaveTable(joined);
    *table = std::move(joined);
    Changed(tableId);
    // tableOf_ still names the caller's previous table, so it is that one they leave, not the one
    // just joined. If they hosted it, it closes.
    Vacate(caller.userId, kHostLeft);
    tableOf_[caller.userId] = tableId;
    SeatedHere(caller.userId);
    if (channels_) channels_->AddGroupMember(tableId, caller.userId);
    const auto data = TableJson::Data(*table);
    // The list is taken after the change, so the player who joined is notified as well, with
    // themselves as sender.
    Notify(SeatedIds(*table), kJoined, "player_joined", data, caller.userId);
    nlohmann::ordered_json answer = TableJson::Success();
    answer["table_data"] = data;
    return answer;
}

nlohmann::ordered_json TableService::SwapHere(const SeatedPlayer& caller, const std::string& tableId, int seatA,
                                              int seatB) {
    std::lock_guard lock(mutex_);
    TableRecord* table = Find(tableId);
    if (!table) return TableJson::Refusal(kTableGone);
    if (table->hostId != caller.userId) return TableJson::Refusal("Only the host moves players.");
    // The range check must come before the slots are indexed below.
    if (seatA < 0 || seatA >= kSlots || seatB < 0 || seatB >= kSlots) return TableJson::Refusal("Seats are 0 to 3.");
    if (seatA == seatB) return TableJson::Refusal("Choose two different seats.");
    if (!table->slots[seatA] && !table->slots[seatB]) return TableJson::Refusal("Both seats are empty.");

    TableRecord swapped = *table;
    // One of the two seats may be empty; the swap then simply moves the player there. tableOf_
    // needs no update because nobody changes table.
    std::swap(swapped.slots[seatA], swapped.slots[seatB]);
    store_.SaveTable(swapped);
    *table = std::move(swapped);
    Changed(tableId);
    const auto data = TableJson::Data(*table);
    Notify(SeatedIds(*table), kSwapped, "seats_swapped", data, caller.userId);
    nlohmann::ordered_json answer = TableJson::Success();
    answer["table_data"] = data;
    return answer;
}

nlohmann::ordered_json TableService::LeaveHere(const SeatedPlayer& caller, const std::string& tableId) {
    std::lock_guard lock(mutex_);
    TableRecord* table = Find(tableId);
    if (!table) return TableJson::Refusal(kTableGone);
    if (SlotOf(*table, caller.userId) < 0) return TableJson::Refusal(kNotSeated);
    // True only when the caller hosted the table and it closed. The table pointer may be dangling
    // after this call.
    const bool deleted = Vacate(caller.userId, kHostLeft);
    nlohmann::ordered_json answer = TableJson::Success();
    answer["table_deleted"] = deleted;
    return answer;
}

nlohmann::ordered_json TableService::StartHere(const SeatedPlayer& caller, const std::string& tableId) {
    if (!hub_) throw ApiError(ErrorCode::Unimplemented, "Matches are not available on this server.");
    std::lock_guard lock(mutex_);
    TableRecord* table = Find(tableId);
    if (!table) return TableJson::Refusal(kTableGone);
    if (table->hostId != caller.userId) return TableJson::Refusal("Only the host starts the match.");
    if (TableJson::SeatedCount(*table) < 2) return TableJson::Refusal("At least two players are needed to start.");
    // Every seated player is checked before anything changes, so one who cannot pay leaves the
    // table open as it was.
    for (const auto& slot : table->slots) {
        if (!slot) continue;
        if (ledger_.RefusalToPay(slot->userId, table->entrancePrice))
            return TableJson::Refusal(slot->username + " cannot pay the entry fee (" + Coins(table->entrancePrice) +
                                      ").");
    }

    MatchHub::TableMatch match;
    match.tableId = table->tableId;
    for (int i = 0; i < kSlots; ++i) {
        // Slot numbers carry over to the match: a player in slot 2 becomes humans[2], and empty
        // slots keep their default value.
        if (table->slots[i]) match.humans[i] = Presence{table->slots[i]->userId, "", table->slots[i]->username};
    }
    match.fee = table->entrancePrice;
    match.reward = table->reward;
    match.rounds = table->roundCount;
    // Only the value 1 turns the option on; any other number leaves it off. The same holds for the
    // two below.
    match.chat = table->chat == 1;
    match.emoji = table->emoji == 1;
    match.bor = table->canBor == 1;
    store_.DeleteTable(tableId);
    const std::string matchId = hub_->CreateTableMatch(match);

    // The record is moved out before the erase, because the seated players are still needed for
    // the clean-up and the notification.
    const TableRecord started = std::move(*table);
    tables_.erase(tableId);
    Changed(tableId);
    if (channels_) channels_->CloseGroup(tableId);
    // Without this the players would still count as seated, and Sweep would go on tracking them
    // for a table that is gone.
    for (const std::string& userId : SeatedIds(started)) {
        tableOf_.erase(userId);
        awaySince_.erase({tableId, userId});
    }
    Notify(SeatedIds(started), kMatchStarted, "match_started", TableJson::Data(started, "started", matchId),
           caller.userId);
    nlohmann::ordered_json answer = TableJson::Success();
    answer["match_id"] = matchId;
    return answer;
}

// Takes a player from whatever table they sit at, and returns true only if that closed the table.
// The caller must hold mutex_. A player without a table is no error. The reason is used only when
// a host's leaving closes the table.
bool TableService::Vacate(const std::string& userId, const std::string& reason) {
    const auto seat = tableOf_.find(userId);
    if (seat == tableOf_.end()) return false;
    // Copied because erasing the tableOf_ entry destroys the string it comes from.
    const std::string tableId = seat->second;
    TableRecord* table = Find(tableId);
    const int slot = table ? SlotOf(*table, userId) : -1;
    // The entry points at a table that is gone or no longer seats the player, so only the entry is
    // dropped.
    if (slot < 0) {
        tableOf_.erase(seat);
        return false;
    }
    // A table does not pass to another player: without its host it closes. CloseTable clears the
    // tableOf_ entries, including the host's.
    if (table->hostId == userId) {
        CloseTable(tableId, userId, reason);
        return true;
    }
    TableRecord left = *table;
    left.slots[slot].reset();
    store_.SaveTable(left);
    *table = std::move(left);
    Changed(tableId);
    tableOf_.erase(userId);
    awaySince_.erase({tableId, userId});
    if (channels_) channels_->RemoveGroupMember(tableId, userId);
    // The list is read after the slot was emptied, so the player who left is not notified.
    Notify(SeatedIds(*table), kLeft, "player_left", TableJson::Data(*table), userId);
    return false;
}

// Expects mutex_ to be held. The store row goes first, so if that fails the table stays open in
// memory.
void TableService::CloseTable(const std::string& tableId, const std::string& senderId, const std::string& reason) {
    TableRecord* table = Find(tableId);
    if (!table) return;
    store_.DeleteTable(tableId);
    const TableRecord closed = std::move(*table);
    tables_.erase(tableId);
    Changed(tableId);
    if (channels_) channels_->CloseGroup(tableId);
    // Everyone seated is released, but the sender, whose leaving closed the table, is not sent the
    // notice.
    std::vector<std::string> others;
    for (const std::string& userId : SeatedIds(closed)) {
        tableOf_.erase(userId);
        awaySince_.erase({tableId, userId});
        if (userId != senderId) others.push_back(userId);
    }
    Notify(others, kClosed, "table_closed", TableJson::Data(closed, "closed"), senderId, reason);
}

void TableService::Sweep() {
    const std::int64_t now = clock_.NowMs();
    std::lock_guard lock(mutex_);
    // Collected first and vacated after the loop, since Vacate erases from tableOf_ and would
    // upset the iteration.
    std::vector<std::string> gone;
    for (const auto& [userId, tableId] : tableOf_) {
        const auto key = std::make_pair(tableId, userId);
        if (sessions_.IsOnline(userId)) {
            // Coming back online clears the mark, so separate absences do not add up.
            awaySince_.erase(key);
            continue;
        }
        // emplace keeps a time already stored, so `since` is when a sweep first found the player
        // offline. With awayCloseMs at 60000 and a first sighting at 1000, they are vacated by the
        // first sweep at 61000 or later.
        const auto since = awaySince_.emplace(key, now).first->second;
        if (now - since >= config_.tables.awayCloseMs) gone.push_back(userId);
    }
    // Applies to guests as well as hosts. A guest whose table was just closed by the host's turn
    // in this loop has no entry left, and Vacate returns at once.
    for (const std::string& userId : gone) Vacate(userId, kHostAway);
}

// The content is written out once and the same text goes to each recipient. An empty list returns
// before that work is done.
void TableService::Notify(const std::vector<std::string>& userIds, Code code, const char* event,
                          const nlohmann::ordered_json& tableData, const std::string& senderId,
                          const std::string& reason) {
    if (userIds.empty()) return;
    nlohmann::ordered_json content;
    content["event"] = event;
    content["table_data"] = tableData;
    content["reason"] = reason;
    const std::string text = content.dump();
    for (const std::string& userId : userIds) notifications_.SendText(userId, kSubject, text, code, senderId, false);
}

}  // namespace hokm::server
