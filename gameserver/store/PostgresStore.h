/*
 * Declares the Store implementation for PostgreSQL; besides the overrides, the public part adds a
 * constructor, SchemaVersion and IsUrl. Callers make several calls one unit by placing them inside
 * Transaction, and statements sent through Run on that thread join it without an extra argument.
 * Acquire, Release and Lease manage the pool, Bound finds the thread's transaction, and Run
 * chooses between the two. The pool's changing fields are shared by all threads and guarded by
 * poolMutex_.
 */
#pragma once
// The PostgreSQL store, for several servers on one database: a small pool of
// connections, each call on one of them; a Transaction keeps its connection
// for the calling thread, so the calls inside it join it. Inside a transaction a
// wallet is read with a row lock (SELECT ... FOR UPDATE): two servers paying or
// settling the same account take turns, and neither can mint nor lose coins.
// A deadlock or serialization failure runs the transaction again.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gameserver/store/PgConnection.h"
#include "gameserver/store/Store.h"

namespace hokm::server {

// One object can serve many threads, as each call or transaction has a connection to itself while
// it runs.
class PostgresStore : public Store {
public:
    // Connects (at most `connections` at once) and migrates the database; throws with a clear
    // message that never shows the password.
    explicit PostgresStore(const std::string& url, int connections = 8);
    // No call may be running and no Transaction open at this point, because the connections are
    // destroyed with the store.
    ~PostgresStore() override;
    // Open transactions are found by the store's address, and the pool has a single owner, so a
    // copy would make no sense.
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    // The highest migration version recorded in the database, or 0 if there is none.
    int SchemaVersion();

    // fn may run up to eight times, so it should reset whatever it captures before filling it.
    // Once a statement has failed, PostgreSQL refuses further ones until the rollback, so fn
    // should let the exception pass.
    void Transaction(const std::function<void()>& fn) override;

    std::optional<AccountRecord> FindAccount(const std::string& userId) override;
    std::optional<AccountRecord> FindAccountByCustomId(const std::string& customId) override;
    // Match the results by id and not by position: unknown ids are left out and the order is open.
    std::vector<AccountRecord> FindAccounts(const std::vector<std::string>& userIds) override;
    std::vector<AccountRecord> FindAccountsByUsername(const std::vector<std::string>& usernames) override;
    bool UsernameTaken(const std::string& username, const std::string& exceptUserId) override;
    // Creates the account's wallet as well.
    void InsertAccount(const AccountRecord& account) override;
    // Leaves customId and createTime as stored. An unknown id changes nothing and raises no error.
    void UpdateAccount(const AccountRecord& account) override;
    void DeleteAccount(const std::string& userId) override;

    void StoreRefreshToken(const std::string& tokenHash, const std::string& userId, std::int64_t expiresAt) override;
    // Works once per token: the token is gone afterwards, and the result is empty if it was
    // unknown or expired.
    std::optional<std::string> TakeRefreshToken(const std::string& tokenHash, std::int64_t now) override;

    void InsertNotification(const NotificationRecord& notification) override;
    // An empty cursor starts at the oldest notification. Pass the returned cursor back for the
    // next page; an empty one means there are no more. A malformed or negative cursor throws.
    NotificationPage ListNotifications(const std::string& userId, int limit, const std::string& cursor) override;
    int DeleteNotifications(const std::string& userId, const std::vector<std::string>& ids) override;

    // To decide something from the balance and then write, call this inside Transaction. Throws if
    // the account has no wallet.
    WalletRecord GetWallet(const std::string& userId) override;
    // Returns the wallet after the change. An empty result means the change was refused, because
    // coins, bors or xp would fall below zero or the vip delta is negative.
    std::optional<WalletRecord> ApplyWalletChange(const std::string& userId, const WalletDelta& delta,
                                                  const std::string& reason, const std::string& reference,
                                                  std::int64_t now) override;
    // Saves changename, dayofreward, lastDailyClaim and dailyCreditDay; the balances in the
    // argument are ignored.
    void SaveWalletCounters(const std::string& userId, const WalletRecord& wallet) override;
    LedgerTotals SumLedger(const std::string& userId) override;

    std::vector<std::string> OwnedAvatars(const std::string& userId) override;
    // Ids the user already owns are skipped without an error.
    void AddOwnedAvatars(const std::string& userId, const std::vector<std::string>& ids) override;
    std::vector<std::string> OwnedCards(const std::string& userId) override;
    void AddOwnedCards(const std::string& userId, const std::vector<std::string>& designs) override;
    bool HasCardGrant(const std::string& userId, const std::string& design) override;
    void AddCardGrant(const std::string& userId, const std::string& design) override;

    // Phone verification and referrals (PostgresAccountStore.cpp).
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
    // The limit counts the users kept in the whole list, not entries per user.
    void TouchRecentOnline(const std::string& userId, std::size_t limit) override;

    void RecordMatchResult(const MatchResult& result, std::int64_t now) override;
    std::vector<StoredMatchRecord> RecentMatchSummaries(const std::string& userId, int limit) override;
    std::optional<StoredMatchRecord> MatchRecordFor(const std::string& matchId, const std::string& userId) override;

    // Entry fees and match entries; the open entries of a match are read with row locks.
    void HoldEntryFee(const std::string& userId, std::int64_t fee, std::int64_t now) override;
    // The amount must match exactly. True means one held fee was removed.
    bool TakeHeldEntryFee(const std::string& userId, std::int64_t fee) override;
    bool HasHeldEntryFee(const std::string& userId, std::int64_t fee) override;
    std::optional<MatchEntry> FindMatchEntry(const std::string& matchId, const std::string& userId) override;
    void InsertMatchEntry(const MatchEntry& entry) override;
    bool AcknowledgeMatchEntry(const std::string& userId, std::int64_t fee) override;
    // Call inside Transaction when the entries are to be closed afterwards; outside one, the row
    // locks end as soon as the rows are read.
    std::vector<MatchEntry> OpenMatchEntries(const std::string& matchId) override;
    // False means the entry was not open or does not exist, so this caller did not close it.
    bool CloseMatchEntry(const MatchEntry& closed) override;
    std::optional<MatchEntry> LatestMatchEntry(const std::string& userId) override;

    // Custom tables, private-table fees and gift payments (PostgresTableStore.cpp).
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

    // Social tables (PostgresSocialStore.cpp).
    std::optional<int> FriendState(const std::string& userId, const std::string& friendId) override;
    void SetFriendState(const std::string& userId, const std::string& friendId, int state, std::int64_t now) override;
    void DeleteFriendEdge(const std::string& userId, const std::string& friendId) override;
    std::size_t CountFriendEntries(const std::string& userId) override;
    std::vector<FriendEntry> ListFriends(const std::string& userId, std::optional<int> state, int limit,
                                         std::int64_t offset) override;
    bool HasNotificationFrom(const std::string& userId, const std::string& senderId, int code) override;
    int DeleteNotificationsFrom(const std::string& userId, const std::string& senderId, int code) override;
    // The record is passed by non-const reference, so a caller should not count on it being
    // unchanged afterwards.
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

    // True for postgresql:// and postgres:// addresses.
    static bool IsUrl(const std::string& database);

private:
    // Holds a pooled connection for one scope and returns it at the end, also when an exception
    // leaves the scope.
    class Lease;
    static AccountRecord ReadAccount(const PgResult& r, int row);
    static LeaderboardRecord ReadLeaderboardRecord(const PgResult& r, int row);
    static std::vector<AccountRecord> ReadAccounts(const PgResult& r);
    // The connection of this thread's open transaction, or null.
    PgConnection* Bound() const;
    // Answers for the calling thread alone, so it is false on other threads while one of them has
    // a transaction open.
    bool InTransaction() const { return Bound() != nullptr; }
    // Runs one statement on the transaction's connection or a pooled one.
    PgResult Run(const char* sql, std::initializer_list<PgParam> params = {});
    // Each Acquire needs exactly one Release, which is why Lease is the way to call them.
    PgConnection& Acquire();
    void Release(PgConnection& connection);
    void Migrate();
    // Inside a transaction: waits for the leaderboard writers' turn, held until commit.
    void TakeLeaderboardTurn();
    // The statement takes the user id as $1 and gives the wanted text in its first column.
    std::vector<std::string> SelectOwned(const char* sql, const std::string& userId);
    // insertSql takes the user id, the item and its sequence number as $1 to $3; maxSql takes the
    // user id and must yield 0, not null, when nothing is owned.
    void AddOwned(const char* insertSql, const char* maxSql, const std::string& userId,
                  const std::vector<std::string>& items);

    // Kept after construction because connections are opened on demand and broken ones replaced.
    std::string url_;
    // At least 1, whatever the constructor was given.
    std::size_t capacity_;
    // Counts connections that are open or just being opened, so it can briefly exceed
    // connections_.size(), but not capacity_.
    std::size_t opened_ = 0;
    // Guards opened_, connections_ and idle_. It is not held while a connection is being opened or
    // a statement runs.
    std::mutex poolMutex_;
    // Signalled when a connection becomes idle or a slot becomes free.
    std::condition_variable poolFree_;
    // Owns the connections, both idle ones and those in use.
    std::vector<std::unique_ptr<PgConnection>> connections_;
    // Points into connections_, without ownership. Used as a stack, so the connection returned
    // last goes out first.
    std::vector<PgConnection*> idle_;
};

}  // namespace hokm::server
