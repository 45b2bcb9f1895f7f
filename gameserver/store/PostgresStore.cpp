/*
 * Keeps accounts, wallets, notifications, match results and entry fees in PostgreSQL, using
 * parameterised statements over a small pool of connections. The data methods go through Run,
 * which uses the calling thread's open transaction if there is one and otherwise borrows a pooled
 * connection for that one statement. Transaction ties a connection to the thread through
 * boundConnections, so methods can nest and only the outermost call begins, commits or rolls back.
 * Rows are read by column position, which ties each SELECT list to the code that reads it. The
 * constructor migrates the schema before a caller can use the store.
 */
#include "gameserver/store/PostgresStore.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "gameserver/store/Migrations.h"
#include "gameserver/store/RecordText.h"

namespace hokm::server {

namespace {

// Wall-clock milliseconds since the Unix epoch. Migrate stamps its rows with it; the other methods
// that need the time take it from their caller as now.
std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Packs a list into one text parameter that the SQL unpacks with jsonb_array_elements_text, so a
// statement keeps the same text however long the list is. An empty list becomes [] and matches no
// rows. The dump throws if a string is not valid UTF-8.
std::string JsonArray(const std::vector<std::string>& items) { return nlohmann::json(items).dump(); }

// This thread's open transactions, one per store at most.
struct BoundConnection {
    const PostgresStore* store;
    // Not owned: the Lease in Transaction keeps it out of the pool for as long as this entry
    // exists.
    PgConnection* connection;
};
// Being thread-local it needs no lock, but work that fn hands to another thread does not join the
// transaction.
thread_local std::vector<BoundConnection> boundConnections;

constexpr int kTransactionAttempts = 8;
// Any number that no other user of the database takes as its advisory lock.
constexpr std::int64_t kMigrationLock = 0x686f6b6d;  // "hokm"

// ReadAccount reads these by index, from id at 0 to update_time at 9, so adding or moving a column
// here means changing the indexes there.
constexpr const char* kAccountColumns =
    "id, custom_id, username, display_name, avatar_url, lang_tag, location, timezone, create_time, update_time";

}  // namespace

// A pooled connection for one call outside a transaction.
class PostgresStore::Lease {
public:
    explicit Lease(PostgresStore& store) : store_(store), connection_(store.Acquire()) {}
    // Runs while an exception unwinds too, so a failed statement still gives its connection back.
    ~Lease() { store_.Release(connection_); }
    // A copy would release the same connection twice, and two threads could then be handed it
    // together.
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    PgConnection& operator*() { return connection_; }

private:
    PostgresStore& store_;
    PgConnection& connection_;
};

// rfind with position 0 can match only at the start, which makes this a case-sensitive prefix
// test.
bool PostgresStore::IsUrl(const std::string& database) {
    return database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0;
}

// A count of zero or less is raised to 1, since with no capacity the first Acquire would wait for
// ever. Migration runs in the body, when all members are ready, and its connection then stays in
// the pool for the first caller.
PostgresStore::PostgresStore(const std::string& url, int connections)
    : url_(url), capacity_(static_cast<std::size_t>(std::max(1, connections))) {
    Migrate();
}

PostgresStore::~PostgresStore() = default;

// Prefers an idle connection, opens a new one while fewer than capacity_ exist, and otherwise
// sleeps until a Release, with no time limit.
PgConnection& PostgresStore::Acquire() {
    std::unique_lock lock(poolMutex_);
    poolFree_.wait(lock, [this] { return !idle_.empty() || opened_ < capacity_; });
    if (!idle_.empty()) {
        PgConnection* connection = idle_.back();
        idle_.pop_back();
        return *connection;
    }
    // Counting the connection before it exists reserves its slot: the lock is off during the slow
    // connect, and other threads must not open past the capacity meanwhile. With capacity 8 and 7
    // open the count becomes 8, so the next caller waits.
    ++opened_;
    lock.unlock();
    std::unique_ptr<PgConnection> fresh;
    try {
        fresh = std::make_unique<PgConnection>(url_);
    } catch (...) {
        // Gives the reserved slot back and wakes a waiter to try in turn; otherwise each failed
        // connect would shrink the pool for good.
        lock.lock();
        --opened_;
        poolFree_.notify_one();
        throw;
    }
    // Still valid after the move and when the vector grows, because only the unique_ptr moves and
    // not the connection.
    PgConnection& connection = *fresh;
    lock.lock();
    connections_.push_back(std::move(fresh));
    return connection;
}

// Either branch makes Acquire's condition true for one waiter, through an idle connection or a
// free slot, so one notify is enough.
void PostgresStore::Release(PgConnection& connection) {
    std::lock_guard lock(poolMutex_);
    if (connection.Broken()) {
        // A lost connection is replaced by a fresh one when next needed.
        std::erase_if(connections_, [&](const auto& c) { return c.get() == &connection; });
        --opened_;
    } else {
        idle_.push_back(&connection);
    }
    poolFree_.notify_one();
}

PgConnection* PostgresStore::Bound() const {
    for (const auto& b : boundConnections)
        if (b.store == this) return b.connection;
    return nullptr;
}

// The bound connection has to come first. Another connection would not see the transaction's
// uncommitted rows, could block on its locks, and with a pool of one would never become free,
// since this thread already holds it.
PgResult PostgresStore::Run(const char* sql, std::initializer_list<PgParam> params) {
    if (PgConnection* connection = Bound()) return connection->Run(sql, params);
    // Outside a transaction the statement commits by itself, and any row locks it took end with
    // it.
    Lease lease(*this);
    return (*lease).Run(sql, params);
}

// Runs fn between BEGIN and COMMIT, and again from the start after a retryable error. A rollback
// undoes only the database work, not what fn did to captured variables, so fn has to bear being
// repeated.
void PostgresStore::Transaction(const std::function<void()>& fn) {
    // A nested call has no savepoint, commit or retry of its own. Its exceptions pass up to the
    // outermost call, which must repeat the whole body, because the statements before the inner
    // part are rolled back as well.
    if (InTransaction()) {
        fn();
        return;
    }
    for (int attempt = 1;; ++attempt) {
        // Taken anew for each attempt and released at its end, so a connection that broke is
        // dropped from the pool before the next try.
        Lease lease(*this);
        PgConnection& connection = *lease;
        // The entry must be gone before the lease ends, or later statements on this thread would
        // use a connection that another thread may have by then. Each way out of the try therefore
        // erases it first.
        boundConnections.push_back({this, &connection});
        try {
            connection.Exec("BEGIN");
            fn();
            // Inside the try because PostgreSQL may report a serialization failure only at commit,
            // and that is retried too.
            connection.Exec("COMMIT");
            std::erase_if(boundConnections, [this](const auto& b) { return b.store == this; });
            return;
        } catch (const PgError& e) {
            std::erase_if(boundConnections, [this](const auto& b) { return b.store == this; });
            if (!connection.Broken()) connection.Exec("ROLLBACK");
            // A retryable failure in attempts 1 to 7 leaves the handler and loops at once, without
            // a pause; attempt 8 rethrows.
            if (!e.Retryable() || attempt == kTransactionAttempts) throw;
        } catch (...) {
            // Errors of other types, such as the one GetWallet throws for a missing wallet, end
            // the transaction without a retry.
            std::erase_if(boundConnections, [this](const auto& b) { return b.store == this; });
            if (!connection.Broken()) connection.Exec("ROLLBACK");
            throw;
        }
    }
}

// Uses one connection throughout and not Run: the advisory lock belongs to the database session,
// so it must be taken and given back on the same connection. It also outlasts the single
// transactions below and so covers the whole loop.
void PostgresStore::Migrate() {
    Lease lease(*this);
    PgConnection& c = *lease;
    // Servers starting together migrate one after the other.
    c.Run("SELECT pg_advisory_lock($1::bigint)", {kMigrationLock});
    try {
        c.Exec("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, name TEXT NOT NULL, "
               "applied_at BIGINT NOT NULL)");
        // Read once the lock is held, so it includes what a server ahead of this one has just
        // applied.
        const int current = static_cast<int>(c.Run("SELECT COALESCE(MAX(version), 0) FROM schema_migrations").Int(0, 0));
        const auto& migrations = EmbeddedPostgresMigrations();
        // Relies on the list being in ascending version order, newest last.
        const int known = migrations.empty() ? 0 : migrations.back().version;
        // Refuses a schema made by a newer server. With 7 in the database and 5 known it throws;
        // with 3 and 5 it goes on and applies the rest.
        if (current > known)
            throw std::runtime_error("database schema version " + std::to_string(current) +
                                     " is newer than this server knows (" + std::to_string(known) + ")");
        for (const Migration& m : migrations) {
            // Each version is looked up by itself, so a gap is filled: with 1 and 3 recorded, 2
            // still runs.
            if (c.Run("SELECT 1 FROM schema_migrations WHERE version = $1::int", {m.version}).Rows() > 0) continue;
            // PostgreSQL can roll back schema changes, so the migration and its schema_migrations
            // row commit together or not at all, and a failed one is tried again at the next
            // start.
            c.Exec("BEGIN");
            try {
                c.Exec(m.sql);
                c.Run("INSERT INTO schema_migrations (version, name, applied_at) VALUES ($1::int, $2, $3::bigint)",
                      {m.version, m.name, NowMs()});
                c.Exec("COMMIT");
            } catch (...) {
                c.Exec("ROLLBACK");
                throw;
            }
        }
    } catch (...) {
        // The connection may return to the pool with its session alive, so the lock has to be
        // given back by hand or other servers would keep waiting. A broken connection loses it
        // when its session ends.
        if (!c.Broken()) c.Run("SELECT pg_advisory_unlock($1::bigint)", {kMigrationLock});
        throw;
    }
    c.Run("SELECT pg_advisory_unlock($1::bigint)", {kMigrationLock});
}

int PostgresStore::SchemaVersion() {
    return static_cast<int>(Run("SELECT COALESCE(MAX(version), 0) FROM schema_migrations").Int(0, 0));
}

AccountRecord PostgresStore::ReadAccount(const PgResult& r, int row) {
    AccountRecord a;
    a.id = r.Text(row, 0);
    a.customId = r.Text(row, 1);
    a.username = r.Text(row, 2);
    a.displayName = r.Text(row, 3);
    a.avatarUrl = r.Text(row, 4);
    a.langTag = r.Text(row, 5);
    a.location = r.Text(row, 6);
    a.timezone = r.Text(row, 7);
    a.createTime = r.Int(row, 8);
    a.updateTime = r.Int(row, 9);
    return a;
}

std::vector<AccountRecord> PostgresStore::ReadAccounts(const PgResult& r) {
    std::vector<AccountRecord> out;
    for (int row = 0; row < r.Rows(); ++row) out.push_back(ReadAccount(r, row));
    return out;
}

std::optional<AccountRecord> PostgresStore::FindAccount(const std::string& userId) {
    // Built once, at the first call; C++ makes that initialisation thread-safe.
    static const std::string sql = std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE id = $1";
    auto found = ReadAccounts(Run(sql.c_str(), {userId}));
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::optional<AccountRecord> PostgresStore::FindAccountByCustomId(const std::string& customId) {
    static const std::string sql = std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE custom_id = $1";
    auto found = ReadAccounts(Run(sql.c_str(), {customId}));
    if (found.empty()) return std::nullopt;
    return found.front();
}

// Rows come back in no set order, an id without an account is absent, and an id listed twice still
// gives one row.
std::vector<AccountRecord> PostgresStore::FindAccounts(const std::vector<std::string>& userIds) {
    static const std::string sql = std::string("SELECT ") + kAccountColumns +
                                   " FROM accounts WHERE id IN (SELECT jsonb_array_elements_text($1::jsonb))";
    return ReadAccounts(Run(sql.c_str(), {JsonArray(userIds)}));
}

std::vector<AccountRecord> PostgresStore::FindAccountsByUsername(const std::vector<std::string>& usernames) {
    static const std::string sql = std::string("SELECT ") + kAccountColumns +
                                   " FROM accounts WHERE username IN (SELECT jsonb_array_elements_text($1::jsonb))";
    return ReadAccounts(Run(sql.c_str(), {JsonArray(usernames)}));
}

// Leaving out one account lets a user save a profile under the name it already has.
bool PostgresStore::UsernameTaken(const std::string& username, const std::string& exceptUserId) {
    return Run("SELECT 1 FROM accounts WHERE username = $1 AND id <> $2", {username, exceptUserId}).Rows() > 0;
}

// The wallet row starts from the table's defaults. Both rows go in together because GetWallet
// throws for an account without a wallet.
void PostgresStore::InsertAccount(const AccountRecord& a) {
    Transaction([&] {
        Run("INSERT INTO accounts (id, custom_id, username, display_name, avatar_url, lang_tag, location, timezone, "
            "create_time, update_time) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9::bigint, $10::bigint)",
            {a.id, a.customId, a.username, a.displayName, a.avatarUrl, a.langTag, a.location, a.timezone, a.createTime,
             a.updateTime});
        Run("INSERT INTO wallets (user_id) VALUES ($1)", {a.id});
    });
}

void PostgresStore::UpdateAccount(const AccountRecord& a) {
    Run("UPDATE accounts SET username = $1, display_name = $2, avatar_url = $3, lang_tag = $4, location = $5, "
        "timezone = $6, update_time = $7::bigint WHERE id = $8",
        {a.username, a.displayName, a.avatarUrl, a.langTag, a.location, a.timezone, a.updateTime, a.id});
}

void PostgresStore::DeleteAccount(const std::string& userId) {
    Transaction([&] {
        // The account's leaderboard records go with it, and their triggers move the shared
        // score counts: first the leaderboard writers' turn, as every writer takes it.
        TakeLeaderboardTurn();
        Run("DELETE FROM recent_online WHERE user_id = $1", {userId});
        Run("DELETE FROM accounts WHERE id = $1", {userId});
    });
}

void PostgresStore::StoreRefreshToken(const std::string& tokenHash, const std::string& userId, std::int64_t expiresAt) {
    Run("INSERT INTO refresh_tokens (token_hash, user_id, expires_at) VALUES ($1, $2, $3::bigint)",
        {tokenHash, userId, expiresAt});
}

// A token is spent even when it turns out to be expired. One that expires exactly at now counts as
// expired in both tests below: with expires_at 500 and now 500 the result is empty.
std::optional<std::string> PostgresStore::TakeRefreshToken(const std::string& tokenHash, std::int64_t now) {
    std::optional<std::string> userId;
    Transaction([&] {
        // Removing the row is what takes it: of two servers taking the same token, one gets it.
        const auto taken = Run("DELETE FROM refresh_tokens WHERE token_hash = $1 RETURNING user_id, expires_at", {tokenHash});
        // Leaves only the lambda; the transaction then commits with nothing changed.
        if (taken.Rows() == 0) return;
        if (taken.Int(0, 1) > now) userId = taken.Text(0, 0);
        // Uses the occasion to clear the expired tokens of all users.
        Run("DELETE FROM refresh_tokens WHERE expires_at <= $1::bigint", {now});
    });
    return userId;
}

// seq is not given, so the table supplies it; listing follows seq and not create_time.
void PostgresStore::InsertNotification(const NotificationRecord& n) {
    Run("INSERT INTO notifications (id, user_id, subject, content, code, sender_id, create_time) "
        "VALUES ($1, $2, $3, $4, $5::int, $6, $7::bigint)",
        {n.id, n.userId, n.subject, n.content, n.code, n.senderId, n.createTime});
}

NotificationPage PostgresStore::ListNotifications(const std::string& userId, int limit, const std::string& cursor) {
    std::int64_t after = 0;
    if (!cursor.empty()) {
        std::size_t used = 0;
        // stoll throws when the text has no leading number or the number is too large. It stops
        // quietly at trailing text, which the used check catches: 12x is read as 12 with used 2 of
        // 3, and refused.
        after = std::stoll(cursor, &used);
        if (used != cursor.size() || after < 0) throw std::invalid_argument("bad cursor");
    }
    // Asks for one row beyond the page, just to learn whether more follow.
    const auto r = Run("SELECT seq, id, subject, content, code, sender_id, create_time FROM notifications "
                       "WHERE user_id = $1 AND seq > $2::bigint ORDER BY seq LIMIT $3::bigint",
                       {userId, after, limit + 1});
    NotificationPage page;
    std::int64_t lastSeq = 0;
    for (int row = 0; row < r.Rows(); ++row) {
        // The extra row is not returned; the cursor names the last row that was. With limit 2 and
        // rows at seq 4, 7 and 9, the page holds 4 and 7, the cursor is 7, and the next call
        // starts at 9.
        if (static_cast<int>(page.notifications.size()) == limit) {
            page.cursor = std::to_string(lastSeq);
            break;
        }
        lastSeq = r.Int(row, 0);
        page.notifications.push_back({r.Text(row, 1), userId, r.Text(row, 2), r.Text(row, 3),
                                      static_cast<int>(r.Int(row, 4)), r.Text(row, 5), r.Int(row, 6)});
    }
    return page;
}

// The user_id condition keeps a caller from deleting someone else's notifications by id; such ids
// are not counted in the result.
int PostgresStore::DeleteNotifications(const std::string& userId, const std::vector<std::string>& ids) {
    return Run("DELETE FROM notifications WHERE user_id = $1 AND id IN (SELECT jsonb_array_elements_text($2::jsonb))",
               {userId, JsonArray(ids)})
        .Affected();
}

WalletRecord PostgresStore::GetWallet(const std::string& userId) {
    // Read inside a transaction, the wallet stays locked until it ends: what the transaction
    // decides from it still holds when it writes.
    const auto r = InTransaction()
                       ? Run("SELECT coins, bors, xp, trophies, vip_until, changename, dayofreward, last_daily_claim, "
                             "daily_credit_day FROM wallets WHERE user_id = $1 FOR UPDATE",
                             {userId})
                       : Run("SELECT coins, bors, xp, trophies, vip_until, changename, dayofreward, last_daily_claim, "
                             "daily_credit_day FROM wallets WHERE user_id = $1",
                             {userId});
    if (r.Rows() == 0) throw std::runtime_error("no wallet for account");
    WalletRecord w;
    w.coins = r.Int(0, 0);
    w.bors = r.Int(0, 1);
    w.xp = r.Int(0, 2);
    w.trophies = r.Int(0, 3);
    w.vipUntil = r.Int(0, 4);
    w.changename = static_cast<int>(r.Int(0, 5));
    w.dayofreward = static_cast<int>(r.Int(0, 6));
    w.lastDailyClaim = r.Int(0, 7);
    w.dailyCreditDay = static_cast<int>(r.Int(0, 8));
    return w;
}

// Reads the wallet under a row lock, adds the deltas in memory and writes back absolute values,
// which is sound only because the lock keeps other writers out until the transaction ends.
std::optional<WalletRecord> PostgresStore::ApplyWalletChange(const std::string& userId, const WalletDelta& d,
                                                             const std::string& reason, const std::string& reference,
                                                             std::int64_t now) {
    std::optional<WalletRecord> result;
    Transaction([&] {
        WalletRecord w = GetWallet(userId);
        w.coins += d.coins;
        w.bors += d.bors;
        w.xp += d.xp;
        w.trophies += d.trophies;
        // A refusal writes neither wallet nor ledger: 100 coins and a delta of -150 give -50, so
        // the lambda returns. It does not throw, so an outer transaction goes on and its caller
        // has to look at the result.
        if (w.coins < 0 || w.bors < 0 || w.xp < 0 || d.vip < 0) return;
        // Time is added to what remains, or to now if it has run out. With now 400 and a delta of
        // 50, an end of 1000 becomes 1050 and an end of 300 becomes 450.
        if (d.vip > 0) w.vipUntil = std::max(w.vipUntil, now) + d.vip;
        Run("UPDATE wallets SET coins = $1::bigint, bors = $2::bigint, xp = $3::bigint, trophies = $4::bigint, "
            "vip_until = $5::bigint WHERE user_id = $6",
            {w.coins, w.bors, w.xp, w.trophies, w.vipUntil, userId});
        // Written in the wallet's transaction, so no balance changes here without its ledger row.
        // SumLedger adds up these deltas.
        Run("INSERT INTO wallet_ledger (user_id, create_time, reason, reference, coins_delta, bors_delta, xp_delta, "
            "trophies_delta, vip_delta, coins_after, bors_after) VALUES ($1, $2::bigint, $3, $4, $5::bigint, "
            "$6::bigint, $7::bigint, $8::bigint, $9::bigint, $10::bigint, $11::bigint)",
            {userId, now, reason, reference, d.coins, d.bors, d.xp, d.trophies, d.vip, w.coins, w.bors});
        result = w;
    });
    return result;
}

// Overwrites with the given values instead of adding, so the wallet should be read and saved in
// one Transaction, or a concurrent save is lost.
void PostgresStore::SaveWalletCounters(const std::string& userId, const WalletRecord& w) {
    Run("UPDATE wallets SET changename = $1::int, dayofreward = $2::int, last_daily_claim = $3::bigint, "
        "daily_credit_day = $4::int WHERE user_id = $5",
        {w.changename, w.dayofreward, w.lastDailyClaim, w.dailyCreditDay, userId});
}

// SUM over no rows is null, so COALESCE turns the totals of an account without ledger rows into 0.
LedgerTotals PostgresStore::SumLedger(const std::string& userId) {
    const auto r = Run("SELECT COALESCE(SUM(coins_delta), 0), COALESCE(SUM(bors_delta), 0), "
                       "COALESCE(SUM(xp_delta), 0), COUNT(*) FROM wallet_ledger WHERE user_id = $1",
                       {userId});
    return {r.Int(0, 0), r.Int(0, 1), r.Int(0, 2), r.Int(0, 3)};
}

std::vector<std::string> PostgresStore::SelectOwned(const char* sql, const std::string& userId) {
    const auto r = Run(sql, {userId});
    std::vector<std::string> out;
    for (int row = 0; row < r.Rows(); ++row) out.push_back(r.Text(row, 0));
    return out;
}

// Numbers new items after the highest seq so far, which keeps the lists in the order of
// acquisition. With a maximum of 5, two items get 6 and 7; if the first is already owned its
// insert is skipped, the second still gets 7, and the gap does no harm to the ordering.
void PostgresStore::AddOwned(const char* insertSql, const char* maxSql, const std::string& userId,
                             const std::vector<std::string>& items) {
    Transaction([&] {
        std::int64_t seq = Run(maxSql, {userId}).Int(0, 0);
        for (const auto& item : items) Run(insertSql, {userId, item, ++seq});
    });
}

std::vector<std::string> PostgresStore::OwnedAvatars(const std::string& userId) {
    return SelectOwned("SELECT avatar_id FROM owned_avatars WHERE user_id = $1 ORDER BY seq", userId);
}

void PostgresStore::AddOwnedAvatars(const std::string& userId, const std::vector<std::string>& ids) {
    AddOwned("INSERT INTO owned_avatars (user_id, avatar_id, seq) VALUES ($1, $2, $3::bigint) ON CONFLICT DO NOTHING",
             "SELECT COALESCE(MAX(seq), 0) FROM owned_avatars WHERE user_id = $1", userId, ids);
}

std::vector<std::string> PostgresStore::OwnedCards(const std::string& userId) {
    return SelectOwned("SELECT design FROM owned_cards WHERE user_id = $1 ORDER BY seq", userId);
}

void PostgresStore::AddOwnedCards(const std::string& userId, const std::vector<std::string>& designs) {
    AddOwned("INSERT INTO owned_cards (user_id, design, seq) VALUES ($1, $2, $3::bigint) ON CONFLICT DO NOTHING",
             "SELECT COALESCE(MAX(seq), 0) FROM owned_cards WHERE user_id = $1", userId, designs);
}

bool PostgresStore::HasCardGrant(const std::string& userId, const std::string& design) {
    return Run("SELECT 1 FROM card_grants WHERE user_id = $1 AND design = $2", {userId, design}).Rows() > 0;
}

void PostgresStore::AddCardGrant(const std::string& userId, const std::string& design) {
    Run("INSERT INTO card_grants (user_id, design) VALUES ($1, $2) ON CONFLICT DO NOTHING", {userId, design});
}

// Ascending seq puts the user touched longest ago first and the latest one last.
std::vector<std::string> PostgresStore::RecentOnline() {
    const auto r = Run("SELECT user_id FROM recent_online ORDER BY seq");
    std::vector<std::string> out;
    for (int row = 0; row < r.Rows(); ++row) out.push_back(r.Text(row, 0));
    return out;
}

void PostgresStore::TouchRecentOnline(const std::string& userId, std::size_t limit) {
    Transaction([&] {
        // A fresh sequence number moves a user who is already listed to the end instead of adding
        // a second row.
        Run("INSERT INTO recent_online (user_id, seq) VALUES ($1, nextval('recent_online_order')) "
            "ON CONFLICT (user_id) DO UPDATE SET seq = EXCLUDED.seq",
            {userId});
        // Trims by rank and not by value, since the sequence can have gaps: with limit 3 and seq
        // 11, 12, 14 and 15, only 11 goes.
        Run("DELETE FROM recent_online WHERE seq NOT IN (SELECT seq FROM recent_online ORDER BY seq DESC LIMIT $1::bigint)",
            {limit});
    });
}

// Result, players and record are stored together or not at all. The conflict clauses let the same
// match be recorded again without an error, keeping the rows already there.
void PostgresStore::RecordMatchResult(const MatchResult& r, std::int64_t now) {
    Transaction([&] {
        Run("INSERT INTO match_results (match_id, stake, round_count, user1, user2, user3, user4, winning_team, "
            "score_a, score_b, resigned, finish_time) VALUES ($1, $2::int, $3::int, $4, $5, $6, $7, $8::int, $9::int, "
            "$10::int, $11::int, $12::bigint) ON CONFLICT DO NOTHING",
            {r.matchId, r.stake, r.roundCount, r.userIds[0], r.userIds[1], r.userIds[2], r.userIds[3], r.winningTeam,
             r.scoreA, r.scoreB, r.resigned ? 1 : 0, now});
        // Places count from 1 and the array from 0, so userIds[0] gets place 1.
        for (int place = 1; place <= 4; ++place) {
            Run("INSERT INTO match_players (match_id, user_id, place, finish_time) VALUES ($1, $2, $3::int, $4::bigint) "
                "ON CONFLICT DO NOTHING",
                {r.matchId, r.userIds[static_cast<std::size_t>(place - 1)], place, now});
        }
        if (!r.record.empty()) {
            Run("INSERT INTO match_records (match_id, record, summary) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
                {r.matchId, r.record, r.recordSummary});
        }
    });
}

// Each hold is a row of its own, so holding the same fee twice allows it to be taken twice, lowest
// seq first.
void PostgresStore::HoldEntryFee(const std::string& userId, std::int64_t fee, std::int64_t now) {
    Run("INSERT INTO held_entries (user_id, fee, create_time) VALUES ($1, $2::bigint, $3::bigint)", {userId, fee, now});
}

bool PostgresStore::TakeHeldEntryFee(const std::string& userId, std::int64_t fee) {
    // Locked: two admissions at once on two servers cannot take the same held fee.
    return Run("DELETE FROM held_entries WHERE seq = (SELECT seq FROM held_entries WHERE user_id = $1 "
               "AND fee = $2::bigint ORDER BY seq LIMIT 1 FOR UPDATE)",
               {userId, fee})
               .Affected() == 1;
}

// Only looks, without a lock; the answer that counts is the one from TakeHeldEntryFee.
bool PostgresStore::HasHeldEntryFee(const std::string& userId, std::int64_t fee) {
    return Run("SELECT 1 FROM held_entries WHERE user_id = $1 AND fee = $2::bigint LIMIT 1", {userId, fee}).Rows() > 0;
}

namespace {

// ReadEntries depends on this order, from match_id at 0 to close_time at 8.
constexpr const char* kEntryColumns =
    "match_id, user_id, fee, acknowledged, state, won, coins_after, admit_time, close_time";

std::vector<MatchEntry> ReadEntries(const PgResult& r) {
    std::vector<MatchEntry> out;
    for (int row = 0; row < r.Rows(); ++row) {
        MatchEntry e;
        e.matchId = r.Text(row, 0);
        e.userId = r.Text(row, 1);
        e.fee = r.Int(row, 2);
        e.acknowledged = r.Int(row, 3) != 0;
        e.state = EntryStateFromText(r.Text(row, 4));
        e.won = r.Int(row, 5) != 0;
        e.coinsAfter = r.Int(row, 6);
        e.admitTime = r.Int(row, 7);
        e.closeTime = r.Int(row, 8);
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace

std::optional<MatchEntry> PostgresStore::FindMatchEntry(const std::string& matchId, const std::string& userId) {
    static const std::string sql =
        std::string("SELECT ") + kEntryColumns + " FROM match_entries WHERE match_id = $1 AND user_id = $2";
    auto found = ReadEntries(Run(sql.c_str(), {matchId, userId}));
    if (found.empty()) return std::nullopt;
    return found.front();
}

// The state is stored as text, and other statements here compare it with the literal 'open', so
// EntryStateText and those literals have to agree.
void PostgresStore::InsertMatchEntry(const MatchEntry& e) {
    Run("INSERT INTO match_entries (match_id, user_id, fee, acknowledged, state, won, coins_after, admit_time, "
        "close_time) VALUES ($1, $2, $3::bigint, $4::int, $5, $6::int, $7::bigint, $8::bigint, $9::bigint)",
        {e.matchId, e.userId, e.fee, e.acknowledged ? 1 : 0, EntryStateText(e.state), e.won ? 1 : 0, e.coinsAfter,
         e.admitTime, e.closeTime});
}

// Marks the newest match. With two open entries of the same fee at seq 3 and 8, the first call
// marks 8, the second 3, and a third returns false.
bool PostgresStore::AcknowledgeMatchEntry(const std::string& userId, std::int64_t fee) {
    return Run("UPDATE match_entries SET acknowledged = 1 WHERE seq = (SELECT seq FROM match_entries WHERE "
               "user_id = $1 AND fee = $2::bigint AND state = 'open' AND acknowledged = 0 ORDER BY seq DESC LIMIT 1 "
               "FOR UPDATE)",
               {userId, fee})
               .Affected() == 1;
}

// An empty matchId selects the open entries of all matches. Sorting by seq makes servers lock rows
// in the same order, which makes deadlocks less likely.
std::vector<MatchEntry> PostgresStore::OpenMatchEntries(const std::string& matchId) {
    // Locked until the transaction ends: a second server settling or refunding the same match
    // waits, then finds these entries closed.
    static const std::string one = std::string("SELECT ") + kEntryColumns +
                                   " FROM match_entries WHERE state = 'open' AND match_id = $1 ORDER BY seq FOR UPDATE";
    static const std::string all =
        std::string("SELECT ") + kEntryColumns + " FROM match_entries WHERE state = 'open' ORDER BY seq FOR UPDATE";
    if (matchId.empty()) return ReadEntries(Run(all.c_str()));
    return ReadEntries(Run(one.c_str(), {matchId}));
}

// The state condition lets an entry be closed once: a second attempt changes no row and returns
// false, so the first outcome stands.
bool PostgresStore::CloseMatchEntry(const MatchEntry& e) {
    return Run("UPDATE match_entries SET state = $1, won = $2::int, coins_after = $3::bigint, close_time = $4::bigint "
               "WHERE match_id = $5 AND user_id = $6 AND state = 'open'",
               {EntryStateText(e.state), e.won ? 1 : 0, e.coinsAfter, e.closeTime, e.matchId, e.userId})
               .Affected() == 1;
}

// Takes the entry with the highest seq, open or closed.
std::optional<MatchEntry> PostgresStore::LatestMatchEntry(const std::string& userId) {
    static const std::string sql = std::string("SELECT ") + kEntryColumns +
                                   " FROM match_entries WHERE user_id = $1 ORDER BY seq DESC LIMIT 1";
    auto found = ReadEntries(Run(sql.c_str(), {userId}));
    if (found.empty()) return std::nullopt;
    return found.front();
}

}  // namespace hokm::server
