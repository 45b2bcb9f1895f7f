/*
 * Provides the server's persistent Store on a single SQLite connection that one object opens,
 * migrates and closes. The recursive mutex guards that connection, and Transaction lets a caller
 * join several calls into one atomic change. The private helpers carry the shared steps: Prepare
 * finds or compiles a statement, and the Select functions turn its rows into records. SQL is
 * passed as const char* because the statement cache goes by address.
 */
#pragma once
// The SQLite store: one connection behind a mutex, WAL journal (a committed change
// survives a kill of the process; with full sync also a power cut), prepared
// statements only, numbered migrations.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <mutex>
#include <string>
#include <unordered_map>

#include "gameserver/store/SqliteStatement.h"
#include "gameserver/store/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hokm::server {

// Owns the connection and its compiled statements until destruction, so no SqliteStatement may
// outlive the store. Because the database is locked exclusively, a second store on the same file
// can't work beside the first.
class SqliteStore : public Store {
public:
    // Opens (creating when missing) and migrates the database; throws with a clear message.
    explicit SqliteStore(const std::string& path, bool fullSync = false);
    ~SqliteStore() override;
    // A copy would have the same handle and statements, and both destructors would release them.
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // The highest version recorded as applied, or 0 when none is. Lower versions may still be
    // absent, so it doesn't prove that all of them were applied.
    int SchemaVersion();

    // Runs fn as one all-or-nothing change; throw from fn to undo it, as returning early commits.
    // Keep fn short, because other threads that need the store wait for it.
    void Transaction(const std::function<void()>& fn) override;

    std::optional<AccountRecord> FindAccount(const std::string& userId) override;
    std::optional<AccountRecord> FindAccountByCustomId(const std::string& customId) override;
    std::vector<AccountRecord> FindAccounts(const std::vector<std::string>& userIds) override;
    std::vector<AccountRecord> FindAccountsByUsername(const std::vector<std::string>& usernames) override;
    bool UsernameTaken(const std::string& username, const std::string& exceptUserId) override;
    void InsertAccount(const AccountRecord& account) override;
    void UpdateAccount(const AccountRecord& account) override;
    void DeleteAccount(const std::string& userId) override;

    void StoreRefreshToken(const std::string& tokenHash, const std::string& userId, std::int64_t expiresAt) override;
    // Uses the token up: a second call with the same hash returns nothing, and so does a token
    // that has expired.
    std::optional<std::string> TakeRefreshToken(const std::string& tokenHash, std::int64_t now) override;

    void InsertNotification(const NotificationRecord& notification) override;
    // Pass an empty cursor for the first page, then the cursor of the previous page. Throws on a
    // malformed or negative cursor.
    NotificationPage ListNotifications(const std::string& userId, int limit, const std::string& cursor) override;
    int DeleteNotifications(const std::string& userId, const std::vector<std::string>& ids) override;

    WalletRecord GetWallet(const std::string& userId) override;
    // Adds the deltas to the stored balances and logs them in the ledger. Returns nothing if
    // coins, bors or xp would fall below zero or the vip delta is negative; throws if the user has
    // no wallet.
    std::optional<WalletRecord> ApplyWalletChange(const std::string& userId, const WalletDelta& delta,
                                                  const std::string& reason, const std::string& reference,
                                                  std::int64_t now) override;
    void SaveWalletCounters(const std::string& userId, const WalletRecord& wallet) override;
    LedgerTotals SumLedger(const std::string& userId) override;

    std::vector<std::string> OwnedAvatars(const std::string& userId) override;
    void AddOwnedAvatars(const std::string& userId, const std::vector<std::string>& ids) override;
    std::vector<std::string> OwnedCards(const std::string& userId) override;
    void AddOwnedCards(const std::string& userId, const std::vector<std::string>& designs) override;
    bool HasCardGrant(const std::string& userId, const std::string& design) override;
    void AddCardGrant(const std::string& userId, const std::string& design) override;

    // Phone verification and referrals (SqliteAccountStore.cpp).
    PhoneSends CountPhoneCodes(const std::string& phone, std::int64_t since) override;
    void InsertPhoneCode(const PhoneCodeRecord& code) override;
    std::optional<PhoneCodeRecord> LatestPhoneCode(const std::string& userId, const std::string& phone) override;
    void SavePhoneCodeState(std::int64_t seq, int attempts, bool used) override;
    void DeletePhoneCode(std::int64_t seq) override;
    void MarkPhoneVerified(const std::string& userId, const std::string& phone, std::int64_t now) override;
    bool PhoneVerified(const std::string& userId, const std::string& phone) override;
    void StorePhoneLogin(const std::string& loginHash, const std::string& userId, const std::string& phone,
                         std::int64_t expiresAt) override;
    std::optional<PhoneLogin> TakePhoneLogin(const std::string& loginHash, std::int64_t now) override;
    void MoveCustomId(const std::string& userId, const std::string& customId) override;

    std::vector<std::string> UserIdsWithPrefix(const std::string& prefix, int limit) override;
    bool InsertReferral(const std::string& userId, const std::string& referrerId, std::int64_t now) override;

    std::vector<std::string> RecentOnline() override;
    void TouchRecentOnline(const std::string& userId, std::size_t limit) override;

    void RecordMatchResult(const MatchResult& result, std::int64_t now) override;
    std::vector<StoredMatchRecord> RecentMatchSummaries(const std::string& userId, int limit) override;
    std::optional<StoredMatchRecord> MatchRecordFor(const std::string& matchId, const std::string& userId) override;

    void HoldEntryFee(const std::string& userId, std::int64_t fee, std::int64_t now) override;
    bool TakeHeldEntryFee(const std::string& userId, std::int64_t fee) override;
    bool HasHeldEntryFee(const std::string& userId, std::int64_t fee) override;
    std::optional<MatchEntry> FindMatchEntry(const std::string& matchId, const std::string& userId) override;
    void InsertMatchEntry(const MatchEntry& entry) override;
    bool AcknowledgeMatchEntry(const std::string& userId, std::int64_t fee) override;
    std::vector<MatchEntry> OpenMatchEntries(const std::string& matchId) override;
    // True only for the call that actually closed the entry; false if it was closed before or
    // doesn't exist.
    bool CloseMatchEntry(const MatchEntry& closed) override;
    std::optional<MatchEntry> LatestMatchEntry(const std::string& userId) override;

    // Custom tables, their fees and gift payments (SqliteTableStore.cpp).
    void SaveTable(const TableRecord& table) override;
    void DeleteTable(const std::string& tableId) override;
    std::vector<TableRecord> LoadTables() override;
    void InsertTableFee(const std::string& userId, const std::string& tableId, std::int64_t fee, bool acknowledged,
                        std::int64_t now) override;
    bool AcknowledgeTableFee(const std::string& userId, std::int64_t fee) override;
    void InsertGiftPayment(const std::string& userId, std::int64_t price, GiftPaymentKind kind,
                           const std::string& matchId, std::int64_t now, std::int64_t forgetBefore) override;
    bool TakeGiftPayment(const std::string& userId, std::int64_t price, GiftPaymentKind kind,
                         std::int64_t since) override;

    // Social tables (SqliteSocialStore.cpp).
    std::optional<int> FriendState(const std::string& userId, const std::string& friendId) override;
    void SetFriendState(const std::string& userId, const std::string& friendId, int state, std::int64_t now) override;
    void DeleteFriendEdge(const std::string& userId, const std::string& friendId) override;
    std::size_t CountFriendEntries(const std::string& userId) override;
    std::vector<FriendEntry> ListFriends(const std::string& userId, std::optional<int> state, int limit,
                                         std::int64_t offset) override;
    bool HasNotificationFrom(const std::string& userId, const std::string& senderId, int code) override;
    int DeleteNotificationsFrom(const std::string& userId, const std::string& senderId, int code) override;
    void InsertChannelMessage(ChannelMessageRecord& message) override;
    std::vector<ChannelMessageRecord> ListChannelMessages(const std::string& channelId, int limit, bool forward,
                                                          std::int64_t fromSeq) override;
    void DeleteChannelMessages(const std::string& channelId) override;
    void AddLeaderboardScores(const std::string& ownerId, const std::vector<LeaderboardScore>& scores,
                              std::int64_t now) override;
    std::vector<LeaderboardRecord> LeaderboardTop(const std::string& board, std::int64_t periodStart, int limit,
                                                  std::int64_t offset) override;
    std::vector<LeaderboardRecord> LeaderboardRecordsOf(const std::string& board, std::int64_t periodStart,
                                                        const std::vector<std::string>& ownerIds) override;
    std::int64_t LeaderboardRank(const std::string& board, std::int64_t periodStart,
                                 const LeaderboardRecord& record) override;
    std::int64_t LeaderboardSize(const std::string& board, std::int64_t periodStart) override;

private:
    void Close();
    static AccountRecord ReadAccount(const SqliteStatement& s);
    static LeaderboardRecord ReadLeaderboardRecord(const SqliteStatement& s);
    // Callers hold mutex_ and pass SQL whose address stays fixed, as statements_ explains. Migrate
    // may skip the lock because it runs inside the constructor.
    SqliteStatement Prepare(const char* sql);
    void Exec(const char* sql);
    void Migrate();
    std::vector<AccountRecord> SelectAccounts(const char* sql, const std::string& key);
    std::vector<std::string> SelectOwned(const char* sql, const std::string& userId);
    std::vector<MatchEntry> SelectEntries(const char* sql, std::initializer_list<std::string_view> keys);
    // maxSql takes the user id and returns the highest seq so far; insertSql takes user id, item
    // and seq, in that order.
    void AddOwned(const char* insertSql, const char* maxSql, const std::string& userId,
                  const std::vector<std::string>& items);

    // Null after Close and after a failed open.
    sqlite3* db_ = nullptr;
    // Guards db_, statements_ and transactionDepth_. Recursive because Transaction holds it while
    // fn calls other locking methods, such as GetWallet inside ApplyWalletChange.
    std::recursive_mutex mutex_;
    // 0 outside a transaction, 1 in the outermost one and one more for each nested call. Only the
    // outermost call issues BEGIN and COMMIT, because SQLite rejects a BEGIN inside a transaction.
    int transactionDepth_ = 0;
    // Keyed by the address of the SQL, not its characters, as the map hashes a const char* as a
    // pointer. The text must keep its address for the life of the store, like a string literal or
    // a function's static string. The buffer of a temporary could be reused for other SQL, and the
    // lookup would then return the wrong statement.
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace hokm::server
