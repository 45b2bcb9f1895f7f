#pragma once
// The server's storage. Every call is atomic and thread-safe; Transaction groups
// several calls into one, so a check and the change it guards cannot interleave
// with another request.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gameserver/match/MatchTypes.h"
#include "gameserver/store/Records.h"
#include "gameserver/store/TableRecords.h"

namespace hokm::server {

class Store {
public:
    virtual ~Store() = default;

    // Runs fn as one transaction; calls made inside join it. An exception rolls back.
    virtual void Transaction(const std::function<void()>& fn) = 0;

    // Accounts. InsertAccount also opens the account's wallet.
    virtual std::optional<AccountRecord> FindAccount(const std::string& userId) = 0;
    virtual std::optional<AccountRecord> FindAccountByCustomId(const std::string& customId) = 0;
    virtual std::vector<AccountRecord> FindAccounts(const std::vector<std::string>& userIds) = 0;
    virtual std::vector<AccountRecord> FindAccountsByUsername(const std::vector<std::string>& usernames) = 0;
    virtual bool UsernameTaken(const std::string& username, const std::string& exceptUserId) = 0;
    virtual void InsertAccount(const AccountRecord& account) = 0;
    virtual void UpdateAccount(const AccountRecord& account) = 0;
    virtual void DeleteAccount(const std::string& userId) = 0;

    // Refresh tokens, by hash. Take removes the token and returns its user while valid.
    virtual void StoreRefreshToken(const std::string& tokenHash, const std::string& userId,
                                   std::int64_t expiresAt) = 0;
    virtual std::optional<std::string> TakeRefreshToken(const std::string& tokenHash, std::int64_t now) = 0;

    // Notifications. The cursor is opaque; DeleteNotifications touches only the owner's.
    virtual void InsertNotification(const NotificationRecord& notification) = 0;
    virtual NotificationPage ListNotifications(const std::string& userId, int limit,
                                               const std::string& cursor) = 0;
    virtual int DeleteNotifications(const std::string& userId, const std::vector<std::string>& ids) = 0;

    // Wallets. ApplyWalletChange writes one ledger row and returns the new wallet,
    // or nothing (and changes nothing) when a balance would fall below zero.
    virtual WalletRecord GetWallet(const std::string& userId) = 0;
    virtual std::optional<WalletRecord> ApplyWalletChange(const std::string& userId, const WalletDelta& delta,
                                                          const std::string& reason,
                                                          const std::string& reference, std::int64_t now) = 0;
    // The counters beside the balances: changename, dayofreward, the daily claim marks.
    virtual void SaveWalletCounters(const std::string& userId, const WalletRecord& wallet) = 0;
    virtual LedgerTotals SumLedger(const std::string& userId) = 0;

    // Owned avatars and card designs, in the order acquired.
    virtual std::vector<std::string> OwnedAvatars(const std::string& userId) = 0;
    virtual void AddOwnedAvatars(const std::string& userId, const std::vector<std::string>& ids) = 0;
    virtual std::vector<std::string> OwnedCards(const std::string& userId) = 0;
    virtual void AddOwnedCards(const std::string& userId, const std::vector<std::string>& designs) = 0;
    virtual bool HasCardGrant(const std::string& userId, const std::string& design) = 0;
    virtual void AddCardGrant(const std::string& userId, const std::string& design) = 0;

    // Phone verification. Codes of a number sent since a time; the newest code of an account for a number.
    virtual PhoneSends CountPhoneCodes(const std::string& phone, std::int64_t since) = 0;
    // Also forgets codes older than a day.
    virtual void InsertPhoneCode(const PhoneCodeRecord& code) = 0;
    virtual std::optional<PhoneCodeRecord> LatestPhoneCode(const std::string& userId, const std::string& phone) = 0;
    virtual void SavePhoneCodeState(std::int64_t seq, int attempts, bool used) = 0;
    virtual void DeletePhoneCode(std::int64_t seq) = 0;
    virtual void MarkPhoneVerified(const std::string& userId, const std::string& phone, std::int64_t now) = 0;
    virtual bool PhoneVerified(const std::string& userId, const std::string& phone) = 0;
    // A login id (by hash) that moves an account to a new device; one pending per account.
    // Take removes it and returns it while valid.
    virtual void StorePhoneLogin(const std::string& loginHash, const std::string& userId, const std::string& phone,
                                 std::int64_t expiresAt) = 0;
    virtual std::optional<PhoneLogin> TakePhoneLogin(const std::string& loginHash, std::int64_t now) = 0;
    // Gives the account a new custom id and ends its refresh tokens.
    virtual void MoveCustomId(const std::string& userId, const std::string& customId) = 0;

    // Referrals: accounts whose id begins with prefix, oldest first; one applied code per account.
    virtual std::vector<std::string> UserIdsWithPrefix(const std::string& prefix, int limit) = 0;
    virtual bool InsertReferral(const std::string& userId, const std::string& referrerId, std::int64_t now) = 0;

    // The shared recently-online list, oldest first, at most `limit` ids.
    virtual std::vector<std::string> RecentOnline() = 0;
    virtual void TouchRecentOnline(const std::string& userId, std::size_t limit) = 0;

    // Finished matches, with their records when they have one; a repeated record of the same
    // match is ignored.
    virtual void RecordMatchResult(const MatchResult& result, std::int64_t now) = 0;
    // The summaries of the user's last finished matches that have a record, newest first.
    virtual std::vector<StoredMatchRecord> RecentMatchSummaries(const std::string& userId, int limit) = 0;
    // The record of a finished match the user played; nothing for another's match or none.
    virtual std::optional<StoredMatchRecord> MatchRecordFor(const std::string& matchId, const std::string& userId) = 0;

    // Entry fees. A held fee was paid before its match; an entry is a seat admitted to a match.
    virtual void HoldEntryFee(const std::string& userId, std::int64_t fee, std::int64_t now) = 0;
    // Removes one held fee of that amount; false when there is none.
    virtual bool TakeHeldEntryFee(const std::string& userId, std::int64_t fee) = 0;
    virtual bool HasHeldEntryFee(const std::string& userId, std::int64_t fee) = 0;
    virtual std::optional<MatchEntry> FindMatchEntry(const std::string& matchId, const std::string& userId) = 0;
    virtual void InsertMatchEntry(const MatchEntry& entry) = 0;
    // Marks the newest open, unacknowledged entry of that fee as answered for; false when there is none.
    virtual bool AcknowledgeMatchEntry(const std::string& userId, std::int64_t fee) = 0;
    // Open entries of one match, or of every match when matchId is empty.
    virtual std::vector<MatchEntry> OpenMatchEntries(const std::string& matchId) = 0;
    // Closes an open entry (Settled or Refunded); false when it was not open.
    virtual bool CloseMatchEntry(const MatchEntry& closed) = 0;
    virtual std::optional<MatchEntry> LatestMatchEntry(const std::string& userId) = 0;

    // Custom tables while open: saved whole on every change.
    virtual void SaveTable(const TableRecord& table) = 0;
    virtual void DeleteTable(const std::string& tableId) = 0;
    virtual std::vector<TableRecord> LoadTables() = 0;
    // Private-table fees taken; Acknowledge marks the oldest unanswered one of that amount, false when none.
    virtual void InsertTableFee(const std::string& userId, const std::string& tableId, std::int64_t fee,
                                bool acknowledged, std::int64_t now) = 0;
    virtual bool AcknowledgeTableFee(const std::string& userId, std::int64_t fee) = 0;
    // Halves of gift payments. Insert also forgets those older than `forgetBefore`;
    // Take removes the oldest of that kind and price, false when none.
    virtual void InsertGiftPayment(const std::string& userId, std::int64_t price, GiftPaymentKind kind,
                                   const std::string& matchId, std::int64_t now, std::int64_t forgetBefore) = 0;
    virtual bool TakeGiftPayment(const std::string& userId, std::int64_t price, GiftPaymentKind kind,
                                 std::int64_t since) = 0;

    // Social. Friend edges are one per direction; a missing edge reads as nothing.
    virtual std::optional<int> FriendState(const std::string& userId, const std::string& friendId) = 0;
    virtual void SetFriendState(const std::string& userId, const std::string& friendId, int state,
                                std::int64_t now) = 0;
    virtual void DeleteFriendEdge(const std::string& userId, const std::string& friendId) = 0;
    virtual std::size_t CountFriendEntries(const std::string& userId) = 0;
    // Received requests first, then sent ones, friends, blocked; newest first within a state.
    virtual std::vector<FriendEntry> ListFriends(const std::string& userId, std::optional<int> state, int limit,
                                                 std::int64_t offset) = 0;
    virtual bool HasNotificationFrom(const std::string& userId, const std::string& senderId, int code) = 0;
    virtual int DeleteNotificationsFrom(const std::string& userId, const std::string& senderId, int code) = 0;

    // Channel messages in the order stored. List returns up to `limit` messages after `fromSeq`
    // (forward, oldest first) or before it (backward, newest first); 0 starts at that end.
    virtual void InsertChannelMessage(ChannelMessageRecord& message) = 0;
    virtual std::vector<ChannelMessageRecord> ListChannelMessages(const std::string& channelId, int limit,
                                                                  bool forward, std::int64_t fromSeq) = 0;
    virtual void DeleteChannelMessages(const std::string& channelId) = 0;

    // Leaderboards: scores never fall below zero; an owner without an account is skipped.
    // Ranked by score (high first), then by who got there first.
    virtual void AddLeaderboardScores(const std::string& ownerId, const std::vector<LeaderboardScore>& scores,
                                      std::int64_t now) = 0;
    virtual std::vector<LeaderboardRecord> LeaderboardTop(const std::string& board, std::int64_t periodStart,
                                                          int limit, std::int64_t offset) = 0;
    virtual std::vector<LeaderboardRecord> LeaderboardRecordsOf(const std::string& board, std::int64_t periodStart,
                                                                const std::vector<std::string>& ownerIds) = 0;
    // 1 for the best record.
    virtual std::int64_t LeaderboardRank(const std::string& board, std::int64_t periodStart,
                                         const LeaderboardRecord& record) = 0;
    virtual std::int64_t LeaderboardSize(const std::string& board, std::int64_t periodStart) = 0;
};

}  // namespace hokm::server
