#include "gameserver/store/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "gameserver/store/Migrations.h"
#include "gameserver/store/RecordText.h"

namespace hokm::server {

namespace {

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Packs a list into one JSON text, so a query needs a single placeholder for a list of any length
// and its SQL stays constant for the statement cache. An empty list becomes [], for which
// json_each gives no rows. dump() throws on text that is not valid UTF-8.
std::string JsonArray(const std::vector<std::string>& items) { return nlohmann::json(items).dump(); }

}  // namespace

// Reads by position, so each SELECT that feeds it must list the ten columns in exactly this order,
// from id to update_time.
AccountRecord SqliteStore::ReadAccount(const SqliteStatement& s) {
    AccountRecord a;
    a.id = s.Text(0);
    a.customId = s.Text(1);
    a.username = s.Text(2);
    a.displayName = s.Text(3);
    a.avatarUrl = s.Text(4);
    a.langTag = s.Text(5);
    a.location = s.Text(6);
    a.timezone = s.Text(7);
    a.createTime = s.Int(8);
    a.updateTime = s.Int(9);
    return a;
}

SqliteStore::SqliteStore(const std::string& path, bool fullSync) {
    // NOMUTEX switches off SQLite's own locking of the connection, so mutex_ is what keeps two
    // threads from using db_ at once.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open can still return a handle, which carries the error text and has to be
        // closed. The text is copied first because closing frees it.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open database " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    try {
        // One server owns the file: no file lock per statement, and no second server on the same data.
        Exec("PRAGMA locking_mode=EXCLUSIVE");
        Exec("PRAGMA journal_mode=WAL");
        Exec(fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
        Exec("PRAGMA foreign_keys=ON");
        Migrate();
    } catch (...) {
        Close();  // a refused database must not stay open and locked
        throw;
    }
}

SqliteStore::~SqliteStore() { Close(); }

// Finalizes the statements first, because sqlite3_close refuses while one is left. The constructor
// calls this on failure, since no destructor runs for an object whose constructor threw.
void SqliteStore::Close() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
    sqlite3_close(db_);
    db_ = nullptr;
}

// Runs SQL outside the statement cache. sqlite3_exec accepts several statements in one text, so a
// migration can be a whole script.
void SqliteStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(std::string("sqlite: ") + message);
    }
}

// Compiles the SQL on first use and hands out the same sqlite3_stmt afterwards. Two live
// SqliteStatement objects for one SQL would share a cursor and bindings, so let the first go out
// of scope before asking again. Takes no lock itself.
SqliteStatement SqliteStore::Prepare(const char* sql) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("sqlite prepare: ") + sqlite3_errmsg(db_));
        it = statements_.emplace(sql, stmt).first;
    }
    return SqliteStatement(db_, it->second);
}

// Refuses a database newer than the embedded list, then applies what is absent. With 1, 2 and 3
// embedded and 1 and 3 recorded, current and known are both 3, so it goes on and applies only 2.
void SqliteStore::Migrate() {
    Exec("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, name TEXT NOT NULL, "
         "applied_at INTEGER NOT NULL)");
    const int current = SchemaVersion();
    const auto& migrations = EmbeddedMigrations();
    // Takes the last element as the highest version, so the embedded list must be in ascending
    // order.
    const int known = migrations.empty() ? 0 : migrations.back().version;
    if (current > known)
        throw std::runtime_error("database schema version " + std::to_string(current) +
                                 " is newer than this server knows (" + std::to_string(known) + ")");
    // Every migration not applied yet, also one numbered below the newest applied: migrations made
    // side by side on several branches may reach a database in either order.
    std::set<std::int64_t> applied;
    {
        auto s = Prepare("SELECT version FROM schema_migrations");
        while (s.Step()) applied.insert(s.Int(0));
    }
    for (const Migration& m : migrations) {
        if (applied.count(m.version)) continue;
        // Script and version row commit together, so a failed script leaves neither and is tried
        // again at the next start. The script must not contain its own BEGIN.
        Transaction([&] {
            Exec(m.sql);
            Prepare("INSERT INTO schema_migrations (version, name, applied_at) VALUES (?, ?, ?)")
                .Bind(1, m.version)
                .Bind(2, m.name)
                .Bind(3, NowMs())
                .Run();
        });
    }
}

int SqliteStore::SchemaVersion() {
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

// Holds the mutex for the whole of fn, so other threads wait until the change is committed or
// undone. A nested call runs inside the outer transaction: its work becomes permanent with the
// outer COMMIT, and its exception undoes that work only if it travels on to the outermost call. A
// plain return from fn commits whatever was done so far.
void SqliteStore::Transaction(const std::function<void()>& fn) {
    std::lock_guard lock(mutex_);
    if (transactionDepth_ > 0) {
        ++transactionDepth_;
        try {
            fn();
        } catch (...) {
            --transactionDepth_;
            throw;
        }
        --transactionDepth_;
        return;
    }
    Exec("BEGIN IMMEDIATE");
    transactionDepth_ = 1;
    try {
        fn();
        transactionDepth_ = 0;
        Exec("COMMIT");
    } catch (...) {
        transactionDepth_ = 0;
        // Ignores the result on purpose: Exec would throw if ROLLBACK failed and replace the
        // exception that tells the real cause.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// The SQL must have exactly one placeholder; key is either a plain value or the JSON text of a
// list.
std::vector<AccountRecord> SqliteStore::SelectAccounts(const char* sql, const std::string& key) {
    std::lock_guard lock(mutex_);
    auto s = Prepare(sql);
    s.Bind(1, key);
    std::vector<AccountRecord> out;
    while (s.Step()) out.push_back(ReadAccount(s));
    return out;
}

std::optional<AccountRecord> SqliteStore::FindAccount(const std::string& userId) {
    auto found = SelectAccounts(
        "SELECT id, custom_id, username, display_name, avatar_url, lang_tag, location, timezone, create_time, "
        "update_time FROM accounts WHERE id = ?",
        userId);
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::optional<AccountRecord> SqliteStore::FindAccountByCustomId(const std::string& customId) {
    auto found = SelectAccounts(
        "SELECT id, custom_id, username, display_name, avatar_url, lang_tag, location, timezone, create_time, "
        "update_time FROM accounts WHERE custom_id = ?",
        customId);
    if (found.empty()) return std::nullopt;
    return found.front();
}

// Unknown ids are left out, a repeated id gives one row and the order is unspecified, so match the
// records by id.
std::vector<AccountRecord> SqliteStore::FindAccounts(const std::vector<std::string>& userIds) {
    return SelectAccounts(
        "SELECT id, custom_id, username, display_name, avatar_url, lang_tag, location, timezone, create_time, "
        "update_time FROM accounts WHERE id IN (SELECT value FROM json_each(?))",
        JsonArray(userIds));
}

std::vector<AccountRecord> SqliteStore::FindAccountsByUsername(const std::vector<std::string>& usernames) {
    return SelectAccounts(
        "SELECT id, custom_id, username, display_name, avatar_url, lang_tag, location, timezone, create_time, "
        "update_time FROM accounts WHERE username IN (SELECT value FROM json_each(?))",
        JsonArray(usernames));
}

// Skips the user's own row, so keeping the current name is allowed. The lock ends with the call;
// put check and write in one Transaction if they must agree.
bool SqliteStore::UsernameTaken(const std::string& username, const std::string& exceptUserId) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT 1 FROM accounts WHERE username = ? AND id <> ?");
    s.Bind(1, username).Bind(2, exceptUserId);
    return s.Step();
}

// Creates the wallet row in the same transaction, because GetWallet throws for an account without
// one.
void SqliteStore::InsertAccount(const AccountRecord& a) {
    Transaction([&] {
        Prepare("INSERT INTO accounts (id, custom_id, username, display_name, avatar_url, lang_tag, location, "
                "timezone, create_time, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .Bind(1, a.id)
            .Bind(2, a.customId)
            .Bind(3, a.username)
            .Bind(4, a.displayName)
            .Bind(5, a.avatarUrl)
            .Bind(6, a.langTag)
            .Bind(7, a.location)
            .Bind(8, a.timezone)
            .Bind(9, a.createTime)
            .Bind(10, a.updateTime)
            .Run();
        Prepare("INSERT INTO wallets (user_id) VALUES (?)").Bind(1, a.id).Run();
    });
}

// custom_id and create_time are not written, even if the record holds new values. An unknown id
// changes no row and raises no error.
void SqliteStore::UpdateAccount(const AccountRecord& a) {
    std::lock_guard lock(mutex_);
    Prepare("UPDATE accounts SET username = ?, display_name = ?, avatar_url = ?, lang_tag = ?, location = ?, "
            "timezone = ?, update_time = ? WHERE id = ?")
        .Bind(1, a.username)
        .Bind(2, a.displayName)
        .Bind(3, a.avatarUrl)
        .Bind(4, a.langTag)
        .Bind(5, a.location)
        .Bind(6, a.timezone)
        .Bind(7, a.updateTime)
        .Bind(8, a.id)
        .Run();
}

void SqliteStore::DeleteAccount(const std::string& userId) {
    Transaction([&] {
        Prepare("DELETE FROM recent_online WHERE user_id = ?").Bind(1, userId).Run();
        Prepare("DELETE FROM accounts WHERE id = ?").Bind(1, userId).Run();
    });
}

void SqliteStore::StoreRefreshToken(const std::string& tokenHash, const std::string& userId,
                                    std::int64_t expiresAt) {
    std::lock_guard lock(mutex_);
    Prepare("INSERT INTO refresh_tokens (token_hash, user_id, expires_at) VALUES (?, ?, ?)")
        .Bind(1, tokenHash)
        .Bind(2, userId)
        .Bind(3, expiresAt)
        .Run();
}

// Reads and deletes in one transaction, so a token works once even if two requests present it
// together. With expires_at 1000 it yields the user at 999; at 1000 the row is deleted and the
// result is empty. The DELETE also sweeps out expired tokens of other users.
std::optional<std::string> SqliteStore::TakeRefreshToken(const std::string& tokenHash, std::int64_t now) {
    std::optional<std::string> userId;
    Transaction([&] {
        {
            auto s = Prepare("SELECT user_id, expires_at FROM refresh_tokens WHERE token_hash = ?");
            s.Bind(1, tokenHash);
            if (!s.Step()) return;
            if (s.Int(1) > now) userId = s.Text(0);
        }
        Prepare("DELETE FROM refresh_tokens WHERE token_hash = ? OR expires_at <= ?")
            .Bind(1, tokenHash)
            .Bind(2, now)
            .Run();
    });
    return userId;
}

void SqliteStore::InsertNotification(const NotificationRecord& n) {
    std::lock_guard lock(mutex_);
    Prepare("INSERT INTO notifications (id, user_id, subject, content, code, sender_id, create_time) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)")
        .Bind(1, n.id)
        .Bind(2, n.userId)
        .Bind(3, n.subject)
        .Bind(4, n.content)
        .Bind(5, n.code)
        .Bind(6, n.senderId)
        .Bind(7, n.createTime)
        .Run();
}

// The cursor is the seq of the last row delivered. With limit 2 and rows 5, 7 and 9, the first
// call returns 5 and 7 with cursor "7"; the next one returns 9 and sets no cursor.
NotificationPage SqliteStore::ListNotifications(const std::string& userId, int limit, const std::string& cursor) {
    std::int64_t after = 0;
    if (!cursor.empty()) {
        std::size_t used = 0;
        // stoll throws when there is no number or it overflows, but it accepts trailing
        // characters: "7x" gives used 1 against size 2 and is rejected below.
        after = std::stoll(cursor, &used);
        if (used != cursor.size() || after < 0) throw std::invalid_argument("bad cursor");
    }
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT seq, id, subject, content, code, sender_id, create_time FROM notifications "
                     "WHERE user_id = ? AND seq > ? ORDER BY seq LIMIT ?");
    // Asks for one row more than the page holds; the extra row only shows that another page
    // exists.
    s.Bind(1, userId).Bind(2, after).Bind(3, limit + 1);
    NotificationPage page;
    std::int64_t lastSeq = 0;
    while (s.Step()) {
        if (static_cast<int>(page.notifications.size()) == limit) {
            page.cursor = std::to_string(lastSeq);
            break;
        }
        lastSeq = s.Int(0);
        page.notifications.push_back(
            {s.Text(1), userId, s.Text(2), s.Text(3), static_cast<int>(s.Int(4)), s.Text(5), s.Int(6)});
    }
    return page;
}

int SqliteStore::DeleteNotifications(const std::string& userId, const std::vector<std::string>& ids) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("DELETE FROM notifications WHERE user_id = ? AND id IN (SELECT value FROM json_each(?))");
    s.Bind(1, userId).Bind(2, JsonArray(ids)).Run();
    return s.Changes();
}

WalletRecord SqliteStore::GetWallet(const std::string& userId) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT coins, bors, xp, trophies, vip_until, changename, dayofreward, last_daily_claim, "
                     "daily_credit_day FROM wallets WHERE user_id = ?");
    s.Bind(1, userId);
    if (!s.Step()) throw std::runtime_error("no wallet for account");
    WalletRecord w;
    w.coins = s.Int(0);
    w.bors = s.Int(1);
    w.xp = s.Int(2);
    w.trophies = s.Int(3);
    w.vipUntil = s.Int(4);
    w.changename = static_cast<int>(s.Int(5));
    w.dayofreward = static_cast<int>(s.Int(6));
    w.lastDailyClaim = s.Int(7);
    w.dailyCreditDay = static_cast<int>(s.Int(8));
    return w;
}

// Reads, checks and writes under one lock, so two changes for the same user can't both start from
// the old balance. Returns the new wallet, or nothing when refused.
std::optional<WalletRecord> SqliteStore::ApplyWalletChange(const std::string& userId, const WalletDelta& d,
                                                           const std::string& reason, const std::string& reference,
                                                           std::int64_t now) {
    std::optional<WalletRecord> result;
    Transaction([&] {
        WalletRecord w = GetWallet(userId);
        w.coins += d.coins;
        w.bors += d.bors;
        w.xp += d.xp;
        w.trophies += d.trophies;
        // A refusal returns before any write and throws nothing, so an enclosing transaction goes
        // on and its caller must check the result. With 100 coins, a delta of -150 is refused.
        // Trophies are not checked and may go below zero.
        if (w.coins < 0 || w.bors < 0 || w.xp < 0 || d.vip < 0) return;
        // Extends time still running, otherwise starts from now: with now 1000 and vip 300, a
        // vipUntil of 1200 becomes 1500 and one of 500 becomes 1300.
        if (d.vip > 0) w.vipUntil = std::max(w.vipUntil, now) + d.vip;
        Prepare("UPDATE wallets SET coins = ?, bors = ?, xp = ?, trophies = ?, vip_until = ? WHERE user_id = ?")
            .Bind(1, w.coins)
            .Bind(2, w.bors)
            .Bind(3, w.xp)
            .Bind(4, w.trophies)
            .Bind(5, w.vipUntil)
            .Bind(6, userId)
            .Run();
        // Written in the same transaction as the wallet row, so a failure between the two can't
        // leave a balance without its ledger entry.
        Prepare("INSERT INTO wallet_ledger (user_id, create_time, reason, reference, coins_delta, bors_delta, "
                "xp_delta, trophies_delta, vip_delta, coins_after, bors_after) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .Bind(1, userId)
            .Bind(2, now)
            .Bind(3, reason)
            .Bind(4, reference)
            .Bind(5, d.coins)
            .Bind(6, d.bors)
            .Bind(7, d.xp)
            .Bind(8, d.trophies)
            .Bind(9, d.vip)
            .Bind(10, w.coins)
            .Bind(11, w.bors)
            .Run();
        result = w;
    });
    return result;
}

// Writes just the four counters. Balances and vipUntil in w are ignored, so an older copy can't
// undo a wallet change made in between.
void SqliteStore::SaveWalletCounters(const std::string& userId, const WalletRecord& w) {
    std::lock_guard lock(mutex_);
    Prepare("UPDATE wallets SET changename = ?, dayofreward = ?, last_daily_claim = ?, daily_credit_day = ? "
            "WHERE user_id = ?")
        .Bind(1, w.changename)
        .Bind(2, w.dayofreward)
        .Bind(3, w.lastDailyClaim)
        .Bind(4, w.dailyCreditDay)
        .Bind(5, userId)
        .Run();
}

// An aggregate without GROUP BY gives one row even when the user has no entries, so Step needs no
// check; SUM is then NULL and COALESCE makes it 0.
LedgerTotals SqliteStore::SumLedger(const std::string& userId) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT COALESCE(SUM(coins_delta), 0), COALESCE(SUM(bors_delta), 0), "
                     "COALESCE(SUM(xp_delta), 0), COUNT(*) FROM wallet_ledger WHERE user_id = ?");
    s.Bind(1, userId);
    s.Step();
    return {s.Int(0), s.Int(1), s.Int(2), s.Int(3)};
}

std::vector<std::string> SqliteStore::SelectOwned(const char* sql, const std::string& userId) {
    std::lock_guard lock(mutex_);
    auto s = Prepare(sql);
    s.Bind(1, userId);
    std::vector<std::string> out;
    while (s.Step()) out.push_back(s.Text(0));
    return out;
}

// Numbers items after the user's highest seq, in list order, so reads by seq return them as they
// were added. An ignored insert still uses up a number: with a maximum of 3 and items a and b,
// where a conflicts with an owned row, b is stored with 5.
void SqliteStore::AddOwned(const char* insertSql, const char* maxSql, const std::string& userId,
                           const std::vector<std::string>& items) {
    Transaction([&] {
        std::int64_t seq = 0;
        {
            auto s = Prepare(maxSql);
            s.Bind(1, userId);
            if (s.Step()) seq = s.Int(0);
        }
        for (const auto& item : items) Prepare(insertSql).Bind(1, userId).Bind(2, item).Bind(3, ++seq).Run();
    });
}

std::vector<std::string> SqliteStore::OwnedAvatars(const std::string& userId) {
    return SelectOwned("SELECT avatar_id FROM owned_avatars WHERE user_id = ? ORDER BY seq", userId);
}

void SqliteStore::AddOwnedAvatars(const std::string& userId, const std::vector<std::string>& ids) {
    AddOwned("INSERT OR IGNORE INTO owned_avatars (user_id, avatar_id, seq) VALUES (?, ?, ?)",
             "SELECT COALESCE(MAX(seq), 0) FROM owned_avatars WHERE user_id = ?", userId, ids);
}

std::vector<std::string> SqliteStore::OwnedCards(const std::string& userId) {
    return SelectOwned("SELECT design FROM owned_cards WHERE user_id = ? ORDER BY seq", userId);
}

void SqliteStore::AddOwnedCards(const std::string& userId, const std::vector<std::string>& designs) {
    AddOwned("INSERT OR IGNORE INTO owned_cards (user_id, design, seq) VALUES (?, ?, ?)",
             "SELECT COALESCE(MAX(seq), 0) FROM owned_cards WHERE user_id = ?", userId, designs);
}

bool SqliteStore::HasCardGrant(const std::string& userId, const std::string& design) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT 1 FROM card_grants WHERE user_id = ? AND design = ?");
    s.Bind(1, userId).Bind(2, design);
    return s.Step();
}

void SqliteStore::AddCardGrant(const std::string& userId, const std::string& design) {
    std::lock_guard lock(mutex_);
    Prepare("INSERT OR IGNORE INTO card_grants (user_id, design) VALUES (?, ?)").Bind(1, userId).Bind(2, design).Run();
}

std::vector<std::string> SqliteStore::RecentOnline() {
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT user_id FROM recent_online ORDER BY seq");
    std::vector<std::string> out;
    while (s.Step()) out.push_back(s.Text(0));
    return out;
}

// Replaces the user's row with one numbered above the maximum: with A 1, B 2 and C 3, touching A
// leaves B 2, C 3 and A 4.
void SqliteStore::TouchRecentOnline(const std::string& userId, std::size_t limit) {
    Transaction([&] {
        Prepare("INSERT OR REPLACE INTO recent_online (user_id, seq) "
                "VALUES (?, (SELECT COALESCE(MAX(seq), 0) + 1 FROM recent_online))")
            .Bind(1, userId)
            .Run();
        // Keeps the rows with the highest seq values, up to the limit; a limit of 0 empties the
        // table.
        Prepare("DELETE FROM recent_online WHERE seq NOT IN (SELECT seq FROM recent_online ORDER BY seq DESC LIMIT ?)")
            .Bind(1, static_cast<std::int64_t>(limit))
            .Run();
    });
}

// Match, players and optional record are stored together or not at all. OR IGNORE keeps the
// existing row when a key conflicts, so a repeated report doesn't overwrite it.
void SqliteStore::RecordMatchResult(const MatchResult& r, std::int64_t now) {
    Transaction([&] {
        Prepare("INSERT OR IGNORE INTO match_results (match_id, stake, round_count, user1, user2, user3, user4, "
                "winning_team, score_a, score_b, resigned, finish_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .Bind(1, r.matchId)
            .Bind(2, r.stake)
            .Bind(3, r.roundCount)
            .Bind(4, r.userIds[0])
            .Bind(5, r.userIds[1])
            .Bind(6, r.userIds[2])
            .Bind(7, r.userIds[3])
            .Bind(8, r.winningTeam)
            .Bind(9, r.scoreA)
            .Bind(10, r.scoreB)
            .Bind(11, r.resigned ? 1 : 0)
            .Bind(12, now)
            .Run();
        for (int place = 1; place <= 4; ++place) {
            Prepare("INSERT OR IGNORE INTO match_players (match_id, user_id, place, finish_time) VALUES (?, ?, ?, ?)")
                .Bind(1, r.matchId)
                .Bind(2, r.userIds[place - 1])
                .Bind(3, place)
                .Bind(4, now)
                .Run();
        }
        if (!r.record.empty()) {
            Prepare("INSERT OR IGNORE INTO match_records (match_id, record, summary) VALUES (?, ?, ?)")
                .Bind(1, r.matchId)
                .Bind(2, r.record)
                .Bind(3, r.recordSummary)
                .Run();
        }
    });
}

void SqliteStore::HoldEntryFee(const std::string& userId, std::int64_t fee, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Prepare("INSERT INTO held_entries (user_id, fee, create_time) VALUES (?, ?, ?)")
        .Bind(1, userId)
        .Bind(2, fee)
        .Bind(3, now)
        .Run();
}

// Removes at most one hold, the oldest with exactly this fee, so two holds of 500 need two calls.
// When none matches, the subquery is NULL, which equals no seq, and the result is false.
bool SqliteStore::TakeHeldEntryFee(const std::string& userId, std::int64_t fee) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("DELETE FROM held_entries WHERE seq = "
                     "(SELECT seq FROM held_entries WHERE user_id = ? AND fee = ? ORDER BY seq LIMIT 1)");
    s.Bind(1, userId).Bind(2, fee).Run();
    return s.Changes() == 1;
}

bool SqliteStore::HasHeldEntryFee(const std::string& userId, std::int64_t fee) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT 1 FROM held_entries WHERE user_id = ? AND fee = ? LIMIT 1");
    s.Bind(1, userId).Bind(2, fee);
    return s.Step();
}

namespace {

// ReadEntry reads these columns by position, so change the list and that function together.
constexpr const char* kEntryColumns =
    "match_id, user_id, fee, acknowledged, state, won, coins_after, admit_time, close_time";

MatchEntry ReadEntry(const SqliteStatement& s) {
    MatchEntry e;
    e.matchId = s.Text(0);
    e.userId = s.Text(1);
    e.fee = s.Int(2);
    e.acknowledged = s.Int(3) != 0;
    e.state = EntryStateFromText(s.Text(4));
    e.won = s.Int(5) != 0;
    e.coinsAfter = s.Int(6);
    e.admitTime = s.Int(7);
    e.closeTime = s.Int(8);
    return e;
}

}  // namespace

// Binds the keys from position 1 upwards, so their number and order must follow the placeholders
// in the SQL.
std::vector<MatchEntry> SqliteStore::SelectEntries(const char* sql, std::initializer_list<std::string_view> keys) {
    std::lock_guard lock(mutex_);
    auto s = Prepare(sql);
    int index = 0;
    for (std::string_view key : keys) s.Bind(++index, key);
    std::vector<MatchEntry> out;
    while (s.Step()) out.push_back(ReadEntry(s));
    return out;
}

std::optional<MatchEntry> SqliteStore::FindMatchEntry(const std::string& matchId, const std::string& userId) {
    // Static, so that c_str() gives the same address on each call; the statement cache uses that
    // address as its key.
    static const std::string sql =
        std::string("SELECT ") + kEntryColumns + " FROM match_entries WHERE match_id = ? AND user_id = ?";
    auto found = SelectEntries(sql.c_str(), {matchId, userId});
    if (found.empty()) return std::nullopt;
    return found.front();
}

void SqliteStore::InsertMatchEntry(const MatchEntry& e) {
    std::lock_guard lock(mutex_);
    Prepare("INSERT INTO match_entries (match_id, user_id, fee, acknowledged, state, won, coins_after, admit_time, "
            "close_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .Bind(1, e.matchId)
        .Bind(2, e.userId)
        .Bind(3, e.fee)
        .Bind(4, e.acknowledged ? 1 : 0)
        .Bind(5, EntryStateText(e.state))
        .Bind(6, e.won ? 1 : 0)
        .Bind(7, e.coinsAfter)
        .Bind(8, e.admitTime)
        .Bind(9, e.closeTime)
        .Run();
}

// Marks one entry per call, the newest open one with this fee. False means that no unacknowledged
// entry matched.
bool SqliteStore::AcknowledgeMatchEntry(const std::string& userId, std::int64_t fee) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("UPDATE match_entries SET acknowledged = 1 WHERE seq = (SELECT seq FROM match_entries "
                     "WHERE user_id = ? AND fee = ? AND state = 'open' AND acknowledged = 0 ORDER BY seq DESC LIMIT 1)");
    s.Bind(1, userId).Bind(2, fee).Run();
    return s.Changes() == 1;
}

// An empty matchId asks for the open entries of all matches.
std::vector<MatchEntry> SqliteStore::OpenMatchEntries(const std::string& matchId) {
    static const std::string one =
        std::string("SELECT ") + kEntryColumns + " FROM match_entries WHERE state = 'open' AND match_id = ? ORDER BY seq";
    static const std::string all =
        std::string("SELECT ") + kEntryColumns + " FROM match_entries WHERE state = 'open' ORDER BY seq";
    if (matchId.empty()) return SelectEntries(all.c_str(), {});
    return SelectEntries(one.c_str(), {matchId});
}

// The state = 'open' condition lets an entry close once: a repeated call changes no row and
// returns false, so work tied to true isn't done twice. The literal must stay the text that
// EntryStateText writes for an open entry.
bool SqliteStore::CloseMatchEntry(const MatchEntry& e) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("UPDATE match_entries SET state = ?, won = ?, coins_after = ?, close_time = ? "
                     "WHERE match_id = ? AND user_id = ? AND state = 'open'");
    s.Bind(1, EntryStateText(e.state))
        .Bind(2, e.won ? 1 : 0)
        .Bind(3, e.coinsAfter)
        .Bind(4, e.closeTime)
        .Bind(5, e.matchId)
        .Bind(6, e.userId)
        .Run();
    return s.Changes() == 1;
}

std::optional<MatchEntry> SqliteStore::LatestMatchEntry(const std::string& userId) {
    static const std::string sql = std::string("SELECT ") + kEntryColumns +
                                   " FROM match_entries WHERE user_id = ? ORDER BY seq DESC LIMIT 1";
    auto found = SelectEntries(sql.c_str(), {userId});
    if (found.empty()) return std::nullopt;
    return found.front();
}

}  // namespace hokm::server
