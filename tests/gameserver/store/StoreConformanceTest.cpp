// The store interface's behaviour, run against both implementations: SQLite (one file) and
// PostgreSQL (a fresh database on the test run's server). Cases that only a shared database
// can show (two servers at once) are at the end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "gameserver/api/UtcClock.h"
#include "gameserver/config/ServerConfig.h"
#include "gameserver/rpc/MatchEconomy.h"
#include "gameserver/store/Migrations.h"
#include "gameserver/store/PgConnection.h"
#include "gameserver/store/PostgresStore.h"
#include "gameserver/store/SqliteStore.h"
#include "tests/services/TestServices.h"

namespace hokm::server {
namespace {

enum class Backend { Sqlite, Postgres };

// Each TEST_P body runs once per backend and reaches the store only through the Store interface,
// so one set of expectations binds both implementations. Every test starts with the accounts u1
// (alice) and u2 (bob).
class StoreConformanceTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // Only one of dir_ and url_ is filled, depending on the backend; Open and TearDown rely on
        // this.
        if (GetParam() == Backend::Sqlite) {
            char pattern[] = "/tmp/hokm-store-XXXXXX";
            dir_ = mkdtemp(pattern);
        } else {
            url_ = testing::TestServices::Get().FreshPostgresUrl();
        }
        store_ = Open();
        AddAccount("u1", "alice");
        AddAccount("u2", "bob");
    }
    void TearDown() override {
        store_.reset();
        // For PostgreSQL dir_ is empty and there is no directory to remove.
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    // Another handle on the same data: for PostgreSQL, what a second server sees.
    std::unique_ptr<Store> Open() {
        if (GetParam() == Backend::Sqlite) return std::make_unique<SqliteStore>(dir_ + "/hokm.db");
        return std::make_unique<PostgresStore>(url_, 4);
    }
    void AddAccount(const std::string& id, const std::string& name, std::int64_t created = 0) {
        AccountRecord a;
        a.id = id;
        a.customId = "device-" + id;
        a.username = name;
        a.createTime = created;
        store_->InsertAccount(a);
    }
    static WalletDelta Coins(std::int64_t coins) {
        WalletDelta d;
        d.coins = coins;
        return d;
    }

    std::string dir_;
    std::string url_;
    std::unique_ptr<Store> store_;
};

TEST_P(StoreConformanceTest, WalletChangeWithinBalanceWritesOneLedgerRowAndOverdraftChangesNothing) {
    ASSERT_TRUE(store_->ApplyWalletChange("u1", Coins(100), "credit", "", 1));
    const auto after = store_->ApplyWalletChange("u1", Coins(-60), "debit", "", 2);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->coins, 40);
    // 40 - 41 would leave -1, so the change is refused with an empty result and nothing is
    // written.
    EXPECT_FALSE(store_->ApplyWalletChange("u1", Coins(-41), "debit", "", 3));
    WalletDelta bors;
    // The overdraft rule covers bors as well as coins: the balance is 0, so taking one is refused.
    bors.bors = -1;
    EXPECT_FALSE(store_->ApplyWalletChange("u1", bors, "debit", "", 4));

    const LedgerTotals totals = store_->SumLedger("u1");
    // One row for the credit and one for the accepted debit; the two refused changes left none.
    EXPECT_EQ(totals.rows, 2);
    EXPECT_EQ(totals.coins, 40);
    EXPECT_EQ(store_->GetWallet("u1").coins, 40);
}

TEST_P(StoreConformanceTest, FailedTransactionRollsBackEveryChangeInIt) {
    // The exception leaves Transaction with its type intact after the rollback, so the caller
    // learns of the failure. Both the wallet with its ledger and the avatars must be back as they
    // were.
    EXPECT_THROW(store_->Transaction([&] {
        store_->ApplyWalletChange("u1", Coins(500), "credit", "", 1);
        store_->AddOwnedAvatars("u1", {"7"});
        throw std::runtime_error("crash in the middle");
    }),
                 std::runtime_error);
    EXPECT_EQ(store_->GetWallet("u1").coins, 0);
    EXPECT_EQ(store_->SumLedger("u1").rows, 0);
    EXPECT_TRUE(store_->OwnedAvatars("u1").empty());
}

TEST_P(StoreConformanceTest, NotificationsPageByCursorAndDeleteOnlyTheOwners) {
    for (int i = 0; i < 3; ++i)
        store_->InsertNotification({"n" + std::to_string(i), "u1", "s", "{}", 101, "", i});
    store_->InsertNotification({"theirs", "u2", "s", "{}", 101, "", 9});

    // Three notifications at two a page: the first page holds n0 and n1 with a cursor, the second
    // holds n2 and an empty cursor, which marks the end.
    const NotificationPage first = store_->ListNotifications("u1", 2, "");
    ASSERT_EQ(first.notifications.size(), 2u);
    EXPECT_EQ(first.notifications[0].id, "n0");
    ASSERT_FALSE(first.cursor.empty());
    const NotificationPage rest = store_->ListNotifications("u1", 2, first.cursor);
    ASSERT_EQ(rest.notifications.size(), 1u);
    EXPECT_EQ(rest.notifications[0].id, "n2");
    EXPECT_TRUE(rest.cursor.empty());

    // "theirs" belongs to u2, so naming it in u1's delete has no effect and the count is 1, not 2.
    EXPECT_EQ(store_->DeleteNotifications("u1", {"n0", "theirs"}), 1);
    EXPECT_EQ(store_->ListNotifications("u2", 10, "").notifications.size(), 1u);
    // A cursor the store cannot read is an error, not a fresh start from the first page.
    EXPECT_THROW(store_->ListNotifications("u1", 10, "x' OR 1=1 --"), std::invalid_argument);
}

TEST_P(StoreConformanceTest, TextIsStoredAsDataNotSql) {
    AddAccount("u3", "x'); DROP TABLE accounts; --");
    EXPECT_TRUE(store_->UsernameTaken("x'); DROP TABLE accounts; --", ""));
    // The three real ids match; the fourth is compared as plain text and matches no account.
    EXPECT_EQ(store_->FindAccounts({"u1", "u2", "u3", "\") OR 1=1 --"}).size(), 3u);
}

TEST_P(StoreConformanceTest, RecentOnlineMovesARepeatedUserToTheEndAndKeepsTheLimit) {
    store_->TouchRecentOnline("a", 3);
    store_->TouchRecentOnline("b", 3);
    store_->TouchRecentOnline("a", 3);
    store_->TouchRecentOnline("c", 3);
    store_->TouchRecentOnline("d", 3);
    // With a limit of 3 the list goes a; a b; b a; b a c; then d pushes out b, the oldest, leaving
    // a c d. Had the repeat not moved a, a would have been pushed out instead.
    EXPECT_EQ(store_->RecentOnline(), (std::vector<std::string>{"a", "c", "d"}));
}

TEST_P(StoreConformanceTest, HeldFeesAndMatchEntriesKeepTheirOrderAndCloseOnce) {
    store_->HoldEntryFee("u1", 100, 1);
    store_->HoldEntryFee("u1", 500, 2);
    EXPECT_TRUE(store_->HasHeldEntryFee("u1", 500));
    EXPECT_FALSE(store_->HasHeldEntryFee("u2", 500));
    // A held fee is picked by user and amount and can be taken once. Taking the 500 leaves the 100
    // held.
    EXPECT_TRUE(store_->TakeHeldEntryFee("u1", 500));
    EXPECT_FALSE(store_->TakeHeldEntryFee("u1", 500));
    EXPECT_TRUE(store_->HasHeldEntryFee("u1", 100));

    MatchEntry entry;
    entry.matchId = "m1";
    entry.userId = "u1";
    entry.fee = 100;
    entry.admitTime = 3;
    store_->InsertMatchEntry(entry);
    // Both entries carry the same admitTime, so which one is newest has to follow from the order
    // of insertion.
    entry.matchId = "m2";
    store_->InsertMatchEntry(entry);
    // The same match and user a second time is refused with an exception, not overwritten.
    EXPECT_THROW(store_->InsertMatchEntry(entry), std::runtime_error) << "one entry per seat";
    EXPECT_TRUE(store_->AcknowledgeMatchEntry("u1", 100));
    EXPECT_TRUE(store_->FindMatchEntry("m2", "u1")->acknowledged) << "the newest is answered for first";
    EXPECT_FALSE(store_->FindMatchEntry("m1", "u1")->acknowledged);

    // Closing works on a copy: the test reads the entry, fills in the outcome and hands it back.
    // The store accepts it only while the stored entry is still open.
    MatchEntry closed = *store_->FindMatchEntry("m1", "u1");
    closed.state = MatchEntry::State::Settled;
    closed.won = true;
    closed.coinsAfter = 180;
    EXPECT_TRUE(store_->CloseMatchEntry(closed));
    // The entry is already settled, so the refund is turned down and the stored state stays
    // Settled. This is what keeps a seat from being both paid and refunded.
    closed.state = MatchEntry::State::Refunded;
    EXPECT_FALSE(store_->CloseMatchEntry(closed)) << "closed once";
    EXPECT_EQ(store_->FindMatchEntry("m1", "u1")->state, MatchEntry::State::Settled);
    // An empty match id asks for the open entries of all matches: only m2 is left. With an id,
    // only that match is looked at.
    EXPECT_EQ(store_->OpenMatchEntries("").size(), 1u);
    EXPECT_TRUE(store_->OpenMatchEntries("m1").empty());
    EXPECT_EQ(store_->LatestMatchEntry("u1")->matchId, "m2");
    EXPECT_FALSE(store_->LatestMatchEntry("u2"));
}

TEST_P(StoreConformanceTest, MatchRecordsAreReadOnlyByTheirPlayersNewestFirst) {
    // Stores a finished match at the given time. Without a record the text and summary stay empty,
    // and such a match is neither listed nor readable later.
    auto finish = [&](const std::string& id, std::array<std::string, 4> users, std::int64_t at, bool withRecord) {
        MatchResult r;
        r.matchId = id;
        r.userIds = users;
        r.winningTeam = 1;
        if (withRecord) {
            r.record = "{\"match_id\":\"" + id + "\"}";
            r.recordSummary = "{\"summary\":\"" + id + "\"}";
        }
        store_->RecordMatchResult(r, at);
    };
    finish("m1", {"u1", "ai_2", "u2", "ai_4"}, 10, true);
    finish("m2", {"ai_1", "u1", "ai_3", "ai_4"}, 20, true);
    finish("m3", {"u2", "ai_2", "ai_3", "ai_4"}, 30, true);
    finish("m4", {"u1", "ai_2", "ai_3", "ai_4"}, 40, false);  // an older server's match: no record
    finish("m2", {"ai_1", "u1", "ai_3", "ai_4"}, 50, true);   // a repeat changes nothing

    // u1 played m1, m2 and m4, but m4 has no record, so two come back. m2 finished at 20 and
    // precedes m1, which finished at 10.
    const auto mine = store_->RecentMatchSummaries("u1", 20);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0].matchId, "m2");
    // A place is the seat's index plus one: u1 is at index 1 of m2, so its place is 2.
    EXPECT_EQ(mine[0].place, 2);
    // The repeat of m2 came at 50; the first finish time stands.
    EXPECT_EQ(mine[0].finishTime, 20);
    EXPECT_EQ(mine[0].text, "{\"summary\":\"m2\"}");
    EXPECT_EQ(mine[1].matchId, "m1");
    EXPECT_EQ(store_->RecentMatchSummaries("u1", 1).size(), 1u);

    const auto record = store_->MatchRecordFor("m1", "u2");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->text, "{\"match_id\":\"m1\"}");
    EXPECT_EQ(record->place, 3);
    EXPECT_FALSE(store_->MatchRecordFor("m2", "u2")) << "not a player of m2";
    EXPECT_FALSE(store_->MatchRecordFor("m4", "u1")) << "no record kept";
    EXPECT_FALSE(store_->MatchRecordFor("m1' OR '1'='1", "u2"));
}

TEST_P(StoreConformanceTest, CustomTablesFeesAndGiftPaymentsAreKept) {
    TableRecord table;
    table.tableId = "t1";
    table.hostId = "u1";
    table.hostName = "alice";
    table.entrancePrice = 300;
    table.isPublic = false;
    table.createdAt = 5;
    table.slots[0] = SeatedPlayer{"u1", "alice"};
    store_->SaveTable(table);
    table.slots[2] = SeatedPlayer{"u2", "bob"};
    store_->SaveTable(table);  // saved whole again: the one row changes
    // The copy keeps both players but gets another id and an earlier creation time. It is saved
    // last and must still load first, so the order comes from createdAt and not from saving.
    TableRecord other = table;
    other.tableId = "t0";
    other.createdAt = 1;
    store_->SaveTable(other);
    auto tables = store_->LoadTables();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].tableId, "t0") << "oldest first";
    EXPECT_EQ(tables[1].slots[2], (SeatedPlayer{"u2", "bob"}));
    EXPECT_FALSE(tables[1].slots[1]);
    EXPECT_FALSE(tables[1].isPublic);
    EXPECT_EQ(tables[1].entrancePrice, 300);
    store_->DeleteTable("t0");
    EXPECT_EQ(store_->LoadTables().size(), 1u);

    store_->InsertTableFee("u1", "t1", 300, false, 6);
    // A fee is matched by user and amount and answered for once, so the second call finds nothing.
    EXPECT_TRUE(store_->AcknowledgeTableFee("u1", 300));
    EXPECT_FALSE(store_->AcknowledgeTableFee("u1", 300)) << "answered for once";
    // With the fourth argument true the fee counts as answered for from the start, so there is
    // nothing to acknowledge.
    store_->InsertTableFee("u1", "t1", 300, true, 7);
    EXPECT_FALSE(store_->AcknowledgeTableFee("u1", 300));

    store_->InsertGiftPayment("u1", 50, GiftPaymentKind::Charged, "m1", 10, 0);
    // User, amount and kind must all match: a Charged payment does not answer for a Debited one.
    EXPECT_FALSE(store_->TakeGiftPayment("u1", 50, GiftPaymentKind::Debited, 0));
    // The last argument is the oldest acceptable time, and the bound is inclusive: a payment made
    // at 10 fails against 11 and passes against 10. The failed tries do not use it up.
    EXPECT_FALSE(store_->TakeGiftPayment("u1", 50, GiftPaymentKind::Charged, 11)) << "too old";
    EXPECT_TRUE(store_->TakeGiftPayment("u1", 50, GiftPaymentKind::Charged, 10));
    EXPECT_FALSE(store_->TakeGiftPayment("u1", 50, GiftPaymentKind::Charged, 0));
    store_->InsertGiftPayment("u1", 50, GiftPaymentKind::Debited, "", 20, 0);
    // The last argument here is a cutoff for the whole insert: payments made before 25 are dropped
    // as the new one is stored.
    store_->InsertGiftPayment("u1", 70, GiftPaymentKind::Debited, "", 30, 25);  // forgets the one of 20
    EXPECT_FALSE(store_->TakeGiftPayment("u1", 50, GiftPaymentKind::Debited, 0));
    EXPECT_TRUE(store_->TakeGiftPayment("u1", 70, GiftPaymentKind::Debited, 0));
}

TEST_P(StoreConformanceTest, DeletingAnAccountRemovesItsDataButNotOthers) {
    // Gives u1 a row in several tables first, so the checks after the delete show that it reaches
    // each of them.
    store_->ApplyWalletChange("u1", Coins(10), "credit", "", 1);
    store_->AddOwnedCards("u1", {"0"});
    store_->StoreRefreshToken("hash", "u1", 100);
    store_->TouchRecentOnline("u1", 10);
    store_->DeleteAccount("u1");
    EXPECT_FALSE(store_->FindAccount("u1"));
    EXPECT_EQ(store_->SumLedger("u1").rows, 0);
    EXPECT_TRUE(store_->OwnedCards("u1").empty());
    // The token would have been valid until 100, so at time 1 only the account's deletion can
    // explain its absence.
    EXPECT_FALSE(store_->TakeRefreshToken("hash", 1));
    EXPECT_TRUE(store_->RecentOnline().empty());
    EXPECT_TRUE(store_->FindAccount("u2"));
}

TEST_P(StoreConformanceTest, RefreshTokenIsTakenOnceAndNotAfterExpiry) {
    store_->StoreRefreshToken("h1", "u1", 100);
    store_->StoreRefreshToken("h2", "u1", 100);
    EXPECT_EQ(store_->TakeRefreshToken("h1", 50), "u1");
    EXPECT_FALSE(store_->TakeRefreshToken("h1", 50));
    // The expiry is exclusive: a token that expires at 100 can no longer be taken at 100.
    EXPECT_FALSE(store_->TakeRefreshToken("h2", 100));
}


TEST_P(StoreConformanceTest, AccountsAreFoundByIdCustomIdAndNameAndUpdated) {
    AccountRecord a = *store_->FindAccount("u1");
    EXPECT_EQ(store_->FindAccountByCustomId("device-u1")->id, "u1");
    a.displayName = "کاربر";
    a.username = "alice2";
    a.updateTime = 7;
    store_->UpdateAccount(a);
    const auto read = store_->FindAccount("u1");
    EXPECT_EQ(read->displayName, "کاربر");
    EXPECT_EQ(read->updateTime, 7);
    // Names without an account are skipped, so three names give two accounts.
    EXPECT_EQ(store_->FindAccountsByUsername({"alice2", "bob", "nobody"}).size(), 2u);
    // The second argument is the account that is asking, whose own name does not count as taken:
    // bob is taken for u1 but free for u2, who holds it.
    EXPECT_TRUE(store_->UsernameTaken("bob", "u1"));
    EXPECT_FALSE(store_->UsernameTaken("bob", "u2"));
    // The two backends may report the broken constraint with different types, so only
    // std::exception is expected. No half-made account may remain.
    EXPECT_THROW(AddAccount("u9", "bob"), std::exception);  // names are unique
    EXPECT_FALSE(store_->FindAccount("u9"));
}

TEST_P(StoreConformanceTest, WalletCountersAndVipTimeAreKept) {
    WalletRecord w = store_->GetWallet("u1");
    w.changename = 3;
    w.dayofreward = 5;
    w.lastDailyClaim = 1234;
    w.dailyCreditDay = 4;
    // Counters are saved apart from the balances. The wallet change that follows must leave them
    // alone, which the second read checks.
    store_->SaveWalletCounters("u1", w);
    WalletDelta vip;
    // The vip delta is a length of time. With no VIP running it counts from the time of the
    // change: 5000 + 1000 = 6000.
    vip.vip = 1000;
    vip.xp = 30;
    // Unlike coins and bors, trophies may go below zero, so this change is accepted.
    vip.trophies = -2;
    const auto after = store_->ApplyWalletChange("u1", vip, "vip", "ref", 5000);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->vipUntil, 6000);
    const WalletRecord read = store_->GetWallet("u1");
    EXPECT_EQ(read.changename, 3);
    EXPECT_EQ(read.dayofreward, 5);
    EXPECT_EQ(read.lastDailyClaim, 1234);
    EXPECT_EQ(read.dailyCreditDay, 4);
    EXPECT_EQ(read.xp, 30);
    EXPECT_EQ(read.trophies, -2);
    EXPECT_EQ(store_->SumLedger("u1").xp, 30);
    // A wallet of an unknown user is an error, not an empty wallet.
    EXPECT_THROW(store_->GetWallet("nobody"), std::runtime_error);
}

TEST_P(StoreConformanceTest, OwnedItemsKeepTheirOrderOnceEachAndGrantsAreKept) {
    store_->AddOwnedAvatars("u1", {"3", "7"});
    // "7" is already owned and keeps its place; only "1" is added at the end.
    store_->AddOwnedAvatars("u1", {"7", "1"});
    EXPECT_EQ(store_->OwnedAvatars("u1"), (std::vector<std::string>{"3", "7", "1"}));
    store_->AddOwnedCards("u1", {"2", "0"});
    EXPECT_EQ(store_->OwnedCards("u1"), (std::vector<std::string>{"2", "0"}));
    EXPECT_TRUE(store_->OwnedCards("u2").empty());
    EXPECT_FALSE(store_->HasCardGrant("u1", "4"));
    store_->AddCardGrant("u1", "4");
    // Granting the same card twice is allowed and changes nothing.
    store_->AddCardGrant("u1", "4");
    EXPECT_TRUE(store_->HasCardGrant("u1", "4"));
    EXPECT_FALSE(store_->HasCardGrant("u2", "4"));
}

TEST_P(StoreConformanceTest, PhoneCodesAreCountedCheckedAndForgotten) {
    const std::int64_t day = 24LL * 60 * 60 * 1000;
    store_->InsertPhoneCode({0, "0912", "u1", "h-old", 1000, 2000, 0, false});
    store_->InsertPhoneCode({0, "0912", "u1", "h1", 5000, 9000, 0, false});
    store_->InsertPhoneCode({0, "0912", "u2", "h2", 6000, 9000, 0, false});
    // Counts the codes sent to a phone strictly after the given time, whichever user asked. The
    // one at exactly 1000 is left out; those at 5000 and 6000 count.
    const PhoneSends sends = store_->CountPhoneCodes("0912", 1000);
    EXPECT_EQ(sends.count, 2);
    EXPECT_EQ(sends.lastAt, 6000);
    // The latest code is looked up by user and phone together, so u1 gets h1 although h2 went to
    // the same phone later for u2.
    auto latest = store_->LatestPhoneCode("u1", "0912");
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->codeHash, "h1");
    store_->SavePhoneCodeState(latest->seq, 2, true);
    latest = store_->LatestPhoneCode("u1", "0912");
    EXPECT_EQ(latest->attempts, 2);
    EXPECT_TRUE(latest->used);
    // With the newest gone, the one before it becomes the latest again.
    store_->DeletePhoneCode(latest->seq);
    EXPECT_EQ(store_->LatestPhoneCode("u1", "0912")->codeHash, "h-old");
    // A code sent a day later forgets the codes older than a day.
    store_->InsertPhoneCode({0, "0999", "u1", "h3", 1000 + day + 1, 0, 0, false});
    // The new code was sent at day + 1001, so codes from before 1001 go: h-old, sent at 1000, is
    // dropped and h2, sent at 6000, stays. That cleanup spans phones, since the new code went to
    // another number.
    EXPECT_FALSE(store_->LatestPhoneCode("u1", "0912"));
    EXPECT_EQ(store_->CountPhoneCodes("0912", 0).count, 1);
    EXPECT_FALSE(store_->LatestPhoneCode("u2", "0999"));

    EXPECT_FALSE(store_->PhoneVerified("u1", "0912"));
    store_->MarkPhoneVerified("u1", "0912", 10);
    // Marking a verified phone again must not fail.
    store_->MarkPhoneVerified("u1", "0912", 11);
    EXPECT_TRUE(store_->PhoneVerified("u1", "0912"));
    EXPECT_FALSE(store_->PhoneVerified("u2", "0912"));
}

TEST_P(StoreConformanceTest, PhoneLoginMovesAnAccountOnceAndEndsItsRefreshTokens) {
    store_->StorePhoneLogin("old", "u1", "0912", 100);
    // The second login replaces the first, so "old" is void although it has not expired.
    store_->StorePhoneLogin("new", "u1", "0912", 100);  // one pending per account
    EXPECT_FALSE(store_->TakePhoneLogin("old", 50));
    const auto login = store_->TakePhoneLogin("new", 50);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->userId, "u1");
    EXPECT_EQ(login->phone, "0912");
    EXPECT_FALSE(store_->TakePhoneLogin("new", 50));
    store_->StorePhoneLogin("late", "u2", "0913", 100);
    // As with refresh tokens, a login that expires at 100 is refused at 100.
    EXPECT_FALSE(store_->TakePhoneLogin("late", 100));

    store_->StoreRefreshToken("t1", "u1", 1000);
    // After the move the old custom id leads nowhere, and the refresh tokens issued before it are
    // gone, so a device holding one cannot renew its session.
    store_->MoveCustomId("u1", "device-new");
    EXPECT_EQ(store_->FindAccountByCustomId("device-new")->id, "u1");
    EXPECT_FALSE(store_->FindAccountByCustomId("device-u1"));
    EXPECT_FALSE(store_->TakeRefreshToken("t1", 1));
}

TEST_P(StoreConformanceTest, ReferralsFindIdsByPrefixOldestFirstAndApplyOnce) {
    // The later account is inserted first, so the expected order cannot come from insertion.
    AddAccount("3f2a9c1e-b", "later", 20);
    AddAccount("3f2a9c1e-a", "earlier", 10);
    AddAccount("3f2a9c1f-a", "other", 5);
    EXPECT_EQ(store_->UserIdsWithPrefix("3f2a9c1e", 10), (std::vector<std::string>{"3f2a9c1e-a", "3f2a9c1e-b"}));
    EXPECT_EQ(store_->UserIdsWithPrefix("3f2a9c1e", 1).size(), 1u);
    // The prefix is taken literally. As a LIKE wildcard, "%" would have matched every account.
    EXPECT_TRUE(store_->UserIdsWithPrefix("%", 10).empty());
    EXPECT_TRUE(store_->InsertReferral("u1", "3f2a9c1e-a", 1));
    // A user can be referred once: the second try is refused even with a different referrer.
    EXPECT_FALSE(store_->InsertReferral("u1", "3f2a9c1e-b", 2));
}

TEST_P(StoreConformanceTest, FriendEdgesAreListedByStateThenNewestFirst) {
    AddAccount("u3", "carol");
    AddAccount("u4", "dave");
    store_->SetFriendState("u1", "u2", 0, 10);
    // The state 2 edge must lead the list although u4's edge is newer; within state 0, u4 at 30
    // comes before u2 at 10.
    store_->SetFriendState("u1", "u3", 2, 20);
    store_->SetFriendState("u1", "u4", 0, 30);
    EXPECT_EQ(store_->FriendState("u1", "u3"), 2);
    // Edges run one way: setting u1's view of u3 creates nothing on u3's side.
    EXPECT_FALSE(store_->FriendState("u3", "u1"));
    EXPECT_EQ(store_->CountFriendEntries("u1"), 3u);
    auto list = store_->ListFriends("u1", std::nullopt, 10, 0);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].account.id, "u3");
    EXPECT_EQ(list[1].account.id, "u4");
    EXPECT_EQ(list[2].account.id, "u2");
    EXPECT_EQ(list[1].updateTime, 30);
    // State 0 holds u4 and u2; skipping one leaves one.
    EXPECT_EQ(store_->ListFriends("u1", 0, 10, 1).size(), 1u);
    // Setting a state on an existing edge replaces it and its time: at 40, u3 now comes before u4
    // at 30.
    store_->SetFriendState("u1", "u3", 0, 40);
    EXPECT_EQ(store_->ListFriends("u1", 0, 1, 0)[0].account.id, "u3");
    store_->DeleteFriendEdge("u1", "u2");
    EXPECT_EQ(store_->CountFriendEntries("u1"), 2u);
    store_->DeleteAccount("u4");
    // Deleting an account also removes the edges that point at it from others, so only u3 is left.
    EXPECT_EQ(store_->CountFriendEntries("u1"), 1u);
}

TEST_P(StoreConformanceTest, NotificationsFromASenderAreFoundAndDeletedByCode) {
    store_->InsertNotification({"n1", "u1", "s", "{}", -2, "u2", 1});
    store_->InsertNotification({"n2", "u1", "s", "{}", -1, "u2", 2});
    EXPECT_TRUE(store_->HasNotificationFrom("u1", "u2", -2));
    // Receiver and sender are not interchangeable: u2 has received nothing from u1.
    EXPECT_FALSE(store_->HasNotificationFrom("u2", "u1", -2));
    EXPECT_EQ(store_->DeleteNotificationsFrom("u1", "u2", -2), 1);
    EXPECT_FALSE(store_->HasNotificationFrom("u1", "u2", -2));
    // Only the given code is deleted; the other notification from the same sender stays.
    EXPECT_TRUE(store_->HasNotificationFrom("u1", "u2", -1));
}

TEST_P(StoreConformanceTest, ChannelMessagesPageBothWaysFromASeq) {
    std::vector<std::int64_t> seqs;
    for (int i = 0; i < 4; ++i) {
        ChannelMessageRecord m{0, "m" + std::to_string(i), "1.public", "u1", "alice", "{\"i\":" + std::to_string(i) + "}", i};
        store_->InsertChannelMessage(m);
        // The insert fills in the record's seq, which later serves as the page position.
        seqs.push_back(m.seq);
    }
    ChannelMessageRecord other{0, "x", "1.other", "u2", "bob", "{}", 9};
    store_->InsertChannelMessage(other);
    EXPECT_LT(seqs[0], seqs[3]);
    // Position 0 means from the near end: the oldest message when going forward, the newest when
    // going backward.
    auto forward = store_->ListChannelMessages("1.public", 2, true, 0);
    ASSERT_EQ(forward.size(), 2u);
    EXPECT_EQ(forward[0].id, "m0");
    EXPECT_EQ(forward[1].content, "{\"i\":1}");
    // The position itself is left out, so passing the last seq of one page starts the next without
    // a repeat: after m1 come m2 and m3.
    auto next = store_->ListChannelMessages("1.public", 10, true, forward[1].seq);
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0].id, "m2");
    auto backward = store_->ListChannelMessages("1.public", 3, false, 0);
    ASSERT_EQ(backward.size(), 3u);
    EXPECT_EQ(backward[0].id, "m3");
    // Backward from m1 only m0 remains.
    EXPECT_EQ(store_->ListChannelMessages("1.public", 10, false, seqs[1]).size(), 1u);
    store_->DeleteChannelMessages("1.public");
    EXPECT_TRUE(store_->ListChannelMessages("1.public", 10, true, 0).empty());
    EXPECT_EQ(store_->ListChannelMessages("1.other", 10, true, 0).size(), 1u);
}

TEST_P(StoreConformanceTest, LeaderboardsRankByScoreThenWhoGotThereFirst) {
    AddAccount("u3", "carol");
    // An entry is a board, a period and an amount to add; the last argument is when it happened.
    // u1 and u2 both reach 10 in period 100, u1 at 5 and u2 at 3, so u2 ranks first.
    store_->AddLeaderboardScores("u1", {{"Week", 100, 10}, {"Day", 100, 1}}, 5);
    store_->AddLeaderboardScores("u2", {{"Week", 100, 10}}, 3);
    store_->AddLeaderboardScores("u3", {{"Week", 100, 4}}, 1);
    store_->AddLeaderboardScores("u3", {{"Week", 100, -9}}, 2);  // never below zero
    store_->AddLeaderboardScores("ai_1", {{"Week", 100, 50}}, 1);  // not an account: not ranked
    store_->AddLeaderboardScores("u1", {{"Week", 200, 1}}, 6);    // another period

    const auto top = store_->LeaderboardTop("Week", 100, 10, 0);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].ownerId, "u2");
    EXPECT_EQ(top[1].ownerId, "u1");
    // u3 went 4 - 9, held at 0. The clamped change still counts, so numScore is 2 and updateTime
    // is that of the second change.
    EXPECT_EQ(top[2].score, 0);
    EXPECT_EQ(top[2].numScore, 2);
    EXPECT_EQ(top[2].updateTime, 2);
    EXPECT_EQ(top[0].username, "bob");
    EXPECT_EQ(store_->LeaderboardTop("Week", 100, 1, 1)[0].ownerId, "u1");
    EXPECT_EQ(store_->LeaderboardSize("Week", 100), 3);
    EXPECT_EQ(store_->LeaderboardSize("Week", 200), 1);
    EXPECT_EQ(store_->LeaderboardRank("Week", 100, top[1]), 2);
    EXPECT_EQ(store_->LeaderboardRank("Week", 100, top[2]), 3);
    // Records come back in rank order, not in the order asked for, and ids without a record are
    // skipped.
    const auto mine = store_->LeaderboardRecordsOf("Week", 100, {"u3", "u1", "nobody"});
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0].ownerId, "u1");

    store_->DeleteAccount("u2");
    EXPECT_EQ(store_->LeaderboardSize("Week", 100), 2);
    // The rank is worked out from the stored scores at the time of the call, so the old record of
    // u1 moves up from 2 to 1 once u2 is gone.
    EXPECT_EQ(store_->LeaderboardRank("Week", 100, top[1]), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreConformanceTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return info.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });

// ---- what only a database shared by several servers shows ----

class SharedStoreTest : public StoreConformanceTest {};

// Runs body on `threads` threads, alternating between two servers' stores, all released at once.
void RaceOnTwoStores(Store& a, Store& b, int threads, const std::function<void(Store&, int)>& body) {
    // Threads spin on this flag until all have been started. Otherwise the first could finish
    // before the last began and the calls would hardly overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) {
        pool.emplace_back([&, i] {
            while (!go) std::this_thread::yield();
            // Odd indexes use the first store and even ones the second, so a body can work out
            // from i which server it runs on.
            body(i % 2 ? a : b, i);
        });
    }
    go = true;
    for (auto& t : pool) t.join();
}

TEST_P(SharedStoreTest, DebitsFromTwoServersAtOnceNeverOverdraw) {
    auto other = Open();
    ASSERT_TRUE(store_->ApplyWalletChange("u1", Coins(100), "credit", "", 1));
    std::atomic<int> paid{0};
    // 16 threads try three debits of 10 each, 48 in all, against 100 coins. Exactly 10 can succeed
    // whatever the order, which makes 11 ledger rows with the credit.
    RaceOnTwoStores(*store_, *other, 16, [&](Store& s, int) {
        for (int k = 0; k < 3; ++k)
            if (s.ApplyWalletChange("u1", Coins(-10), "debit", "", 2)) ++paid;
    });
    EXPECT_EQ(paid, 10);
    EXPECT_EQ(store_->GetWallet("u1").coins, 0);
    const LedgerTotals totals = other->SumLedger("u1");
    EXPECT_EQ(totals.coins, 0);
    EXPECT_EQ(totals.rows, 11);
}

TEST_P(SharedStoreTest, SettlingAndRefundingOneMatchFromTwoServersAtOnceClosesEachSeatOnce) {
    // The match's node settling it while a survivor, taking the node for gone, refunds it: each
    // seat ends one way, once.
    auto other = Open();
    AddAccount("u3", "carol");
    ManualUtcClock clock(1000);
    ServerConfig config;
    // Each economy works through its own store, so the two share nothing but the database, as two
    // servers would.
    MatchEconomy here(*store_, config, clock), there(*other, config, clock);
    const std::vector<std::string> users{"u1", "u2", "u3"};
    for (const auto& u : users) {
        ASSERT_TRUE(store_->ApplyWalletChange(u, Coins(1000), "grant", "", 1));
        ASSERT_TRUE(here.Admit("m1", u, 500).admitted);
    }
    MatchResult r;
    r.matchId = "m1";
    r.stake = 2;
    r.userIds = {"u1", "u2", "u3", "ai_4"};
    r.winningTeam = 1;  // u1 and u3
    // Threads 0 and 1 of each four settle, 2 and 3 refund. Since odd and even pick the store, both
    // servers attempt both outcomes.
    RaceOnTwoStores(*store_, *other, 12, [&](Store& s, int i) {
        MatchEconomy& economy = &s == store_.get() ? here : there;
        if (i % 4 < 2) economy.Settle(r);
        else economy.Refund("m1");
    });
    const auto state = store_->FindMatchEntry("m1", "u1")->state;
    // The outcome depends on who wins the race, so the test reads it from one seat and holds the
    // others to the same one.
    ASSERT_NE(state, MatchEntry::State::Open);
    for (const auto& u : users) {
        EXPECT_EQ(store_->FindMatchEntry("m1", u)->state, state) << u << ": one transaction closed the match";
        EXPECT_EQ(store_->SumLedger(u).coins, store_->GetWallet(u).coins) << u;
        // A loser's seat gets a closing row too. A fourth row would mean that a seat was closed
        // twice.
        EXPECT_EQ(store_->SumLedger(u).rows, 3) << u << ": the grant, the fee and one close";
    }
    if (state == MatchEntry::State::Refunded) {
        for (const auto& u : users) EXPECT_EQ(store_->GetWallet(u).coins, 1000) << u;
    } else {
        EXPECT_GT(store_->GetWallet("u1").coins, 1000);
        // The loser has paid the fee and gets nothing back: 1000 - 500.
        EXPECT_EQ(store_->GetWallet("u2").coins, 500);
    }
}

TEST_P(SharedStoreTest, AReadInsideATransactionHoldsTheWalletUntilItEnds) {
    // A daily claim reads the wallet, decides, then writes: two servers claiming at once must
    // not both see the claim as due.
    auto other = Open();
    std::atomic<int> claims{0};
    RaceOnTwoStores(*store_, *other, 8, [&](Store& s, int) {
        s.Transaction([&] {
            // This read must lock the wallet until the transaction ends. Without that, two
            // transactions could both see 0 here and both pay the reward.
            WalletRecord w = s.GetWallet("u1");
            // A later claimant sees the stored 99 and leaves without writing, so its transaction
            // commits nothing.
            if (w.lastDailyClaim != 0) return;
            w.lastDailyClaim = 99;
            s.ApplyWalletChange("u1", Coins(100), "daily_reward", "", 99);
            s.SaveWalletCounters("u1", w);
            ++claims;
        });
    });
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(store_->GetWallet("u1").coins, 100);
}

TEST_P(SharedStoreTest, SettlementsFromTwoServersMovingCrossedScoresTakeTurnsWithoutDeadlock) {
    // Each settlement moves the shared count rows of the scores it leaves and reaches. Server A
    // moves scores 1 then 3, server B 3 then 1; A goes on to its second seat only once B has
    // either written its first or waits for A. Crossed like this, the rows deadlock, and every
    // deadlock holds a server's ledger for PostgreSQL's deadlock timeout before one is retried.
    auto other = Open();
    AddAccount("u3", "carol");
    AddAccount("u4", "dave");
    // Starting scores are chosen so that adding 1 moves u1 and u4 from 1 to 2, and u2 and u3 from
    // 3 to 4. Each transaction thus touches both groups, in opposite order.
    for (const auto& [user, score] : {std::pair{"u1", 1}, {"u2", 3}, {"u3", 3}, {"u4", 1}})
        store_->AddLeaderboardScores(user, {{"Week", 100, score}}, 1);
    // A third connection watches from outside, since the two stores' own connections may be
    // blocked in the middle of a transaction.
    PgConnection watch(url_);
    const auto otherWaitsOnALock = [&] {
        return watch.Run("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                         "AND wait_event_type = 'Lock'").Int(0, 0) > 0;
    };
    std::mutex mutex;
    std::condition_variable changed;
    bool firstWritten = false, otherFirstWritten = false;
    // Counts how often a transaction body starts. A body run again after a deadlock takes it above
    // 2.
    std::atomic<int> attempts{0};
    // Waits until done() holds, the other side is seen waiting on a lock, or ten seconds pass, so
    // a failing run ends instead of hanging.
    const auto waitFor = [&](const std::function<bool()>& done) {
        std::unique_lock lock(mutex);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // The mutex is released during the query so that mark can take it while the database
            // is being asked.
            lock.unlock();
            if (otherWaitsOnALock()) return;
            lock.lock();
            // Blocking inside PostgreSQL notifies nobody here, so the wait is kept short and the
            // lock check is repeated.
            changed.wait_for(lock, std::chrono::milliseconds(5));
        }
    };
    const auto mark = [&](bool& flag) {
        std::lock_guard lock(mutex);
        flag = true;
        changed.notify_all();
    };
    std::thread a([&] {
        store_->Transaction([&] {
            ++attempts;
            // This write takes the turn and keeps it until commit. B then blocks in its own first
            // write and cannot mark it; A sees the lock wait and goes on to u3.
            store_->AddLeaderboardScores("u1", {{"Week", 100, 1}}, 2);
            mark(firstWritten);
            waitFor([&] { return otherFirstWritten; });
            store_->AddLeaderboardScores("u3", {{"Week", 100, 1}}, 2);
        });
    });
    std::thread b([&] {
        {
            std::unique_lock lock(mutex);
            // Starting B only after A's first write fixes who goes first, so the crossing is the
            // same on every run.
            changed.wait_for(lock, std::chrono::seconds(10), [&] { return firstWritten; });
        }
        other->Transaction([&] {
            ++attempts;
            other->AddLeaderboardScores("u2", {{"Week", 100, 1}}, 3);
            mark(otherFirstWritten);
            other->AddLeaderboardScores("u4", {{"Week", 100, 1}}, 3);
        });
    });
    a.join();
    b.join();
    EXPECT_EQ(attempts, 2) << "a settlement was run again after a deadlock";
    const auto top = store_->LeaderboardTop("Week", 100, 10, 0);
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top[0].score + top[1].score, 8);  // u2 and u3 at 4
    EXPECT_EQ(top[2].score + top[3].score, 4);  // u1 and u4 at 2
    // Two players stand above, so the rank is 3. This also checks that the count rows were moved
    // correctly by both transactions.
    EXPECT_EQ(store_->LeaderboardRank("Week", 100, top[2]), 3);
}

TEST_P(SharedStoreTest, DeletingAnAccountWaitsForTheLeaderboardWritersTurn) {
    // The deleted account's records leave the shared count rows through their triggers: the
    // delete waits while another server's settlement holds the writers' turn. The two hold
    // different scores, so no row of theirs is shared and only the turn can make it wait.
    auto other = Open();
    store_->AddLeaderboardScores("u2", {{"Week", 100, 5}}, 1);
    PgConnection watch(url_);
    // Looks for an advisory lock in particular: a wait on a row lock would not show that the
    // delete queues for the writers' turn.
    const auto deleteWaitsForTheTurn = [&] {
        return watch.Run("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                         "AND wait_event_type = 'Lock' AND wait_event = 'advisory'").Int(0, 0) > 0;
    };
    std::atomic<bool> deleted{false};
    bool waited = false;
    std::thread remover;
    store_->Transaction([&] {
        store_->AddLeaderboardScores("u1", {{"Week", 100, 2}}, 2);
        // Started inside the transaction and after its write, so the turn is already held when the
        // delete begins.
        remover = std::thread([&] {
            other->DeleteAccount("u2");
            deleted = true;
        });
        // The loop ends as soon as the delete is seen waiting or has finished; the deadline only
        // bounds a run in which neither happens.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!deleted && !waited && std::chrono::steady_clock::now() < deadline) waited = deleteWaitsForTheTurn();
        EXPECT_FALSE(deleted) << "the delete moved the score counts during another writer's turn";
        EXPECT_TRUE(waited);
    });
    // Joining inside the transaction would hang: the delete waits for the commit, and the commit
    // would wait for the join.
    remover.join();  // the turn ended with the commit
    EXPECT_FALSE(store_->FindAccount("u2"));
    EXPECT_EQ(store_->LeaderboardSize("Week", 100), 1);
    const auto top = store_->LeaderboardTop("Week", 100, 10, 0);
    ASSERT_EQ(top.size(), 1u);
    // u2 stood above u1 with 5 against 2. Rank 1 shows that u2's score has also left the shared
    // counts.
    EXPECT_EQ(store_->LeaderboardRank("Week", 100, top[0]), 1);
}

// Registers only the tests declared on SharedStoreTest, and only for PostgreSQL; the inherited
// fixture still opens the stores.
INSTANTIATE_TEST_SUITE_P(Backends, SharedStoreTest, ::testing::Values(Backend::Postgres),
                         [](const auto&) { return std::string("Postgres"); });

// ---- PostgreSQL's own ----

TEST(PostgresStoreTest, MigrationsHaveTheSameNumbersAsSqlite) {
    const auto& sqlite = EmbeddedMigrations();
    const auto& postgres = EmbeddedPostgresMigrations();
    // Has to stop the test on a mismatch, because the loop indexes both lists by the length of the
    // first.
    ASSERT_EQ(sqlite.size(), postgres.size());
    for (std::size_t i = 0; i < sqlite.size(); ++i) {
        EXPECT_EQ(sqlite[i].version, postgres[i].version);
        EXPECT_STREQ(sqlite[i].name, postgres[i].name);
    }
}

TEST(PostgresStoreTest, MigratesOnceRefusesANewerSchemaAndNeverShowsThePassword) {
    const std::string url = testing::TestServices::Get().FreshPostgresUrl();
    {
        // The stores live in a block so that their connections are closed before the newer schema
        // is tried.
        PostgresStore first(url, 2);
        EXPECT_EQ(first.SchemaVersion(), EmbeddedPostgresMigrations().back().version);
        PostgresStore again(url, 2);  // a second server on a migrated database changes nothing
        EXPECT_EQ(again.SchemaVersion(), first.SchemaVersion());
        PgConnection raw(url);
        raw.Exec("INSERT INTO schema_migrations VALUES (999, 'future', 0)");
    }
    EXPECT_THROW(PostgresStore(url, 1), std::runtime_error);

    const auto at = url.find('@');
    // Replaces what lies between the last colon before the @ and the @ itself: "user:pw@host"
    // becomes "user:not-the-password@host".
    const std::string wrong = url.substr(0, url.rfind(':', at) + 1) + "not-the-password" + url.substr(at);
    try {
        PostgresStore refused(wrong, 1);
        ADD_FAILURE() << "a wrong password was accepted";
    } catch (const std::runtime_error& e) {
        // The error may show the address but not the password in it; the stars show that it was
        // masked and not just left out.
        EXPECT_EQ(std::string(e.what()).find("not-the-password"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("***"), std::string::npos) << e.what();
    }
}

TEST(PostgresStoreTest, RedactsPasswordsInEveryForm) {
    // Covers a password before the host, one given as a query parameter, where masking stops at
    // the next &, and an address with no password, which comes back unchanged.
    EXPECT_EQ(PgConnection::Redacted("postgresql://hokm:s3cret@db:5432/hokm"), "postgresql://hokm:***@db:5432/hokm");
    EXPECT_EQ(PgConnection::Redacted("postgres://db/hokm?password=s3cret&sslmode=require"),
              "postgres://db/hokm?password=***&sslmode=require");
    EXPECT_EQ(PgConnection::Redacted("postgresql://hokm@db/hokm"), "postgresql://hokm@db/hokm");
}

}  // namespace
}  // namespace hokm::server
