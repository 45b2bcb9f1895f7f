#include "gameserver/store/SqliteStore.h"

#include "gameserver/store/Migrations.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

namespace hokm::server {
namespace {

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hokm-store-XXXXXX";
        dir_ = mkdtemp(pattern);
        store_ = std::make_unique<SqliteStore>(Path());
        AddAccount("u1", "alice");
        AddAccount("u2", "bob");
    }
    void TearDown() override {
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::string Path() const { return dir_ + "/hokm.db"; }
    // Closes the store and runs sql on the file directly (a database of another schema);
    // with fresh, on a new file. True when the SQL ran.
    bool ExecOnClosedStore(const std::string& sql, bool fresh = false) {
        store_.reset();
        if (fresh) std::filesystem::remove(Path());
        sqlite3* db = nullptr;
        bool ok = sqlite3_open(Path().c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) ADD_FAILURE() << sqlite3_errmsg(db);
        sqlite3_close(db);
        return ok;
    }
    void AddAccount(const std::string& id, const std::string& name) {
        AccountRecord a;
        a.id = id;
        a.customId = "device-" + id;
        a.username = name;
        store_->InsertAccount(a);
    }
    WalletDelta Coins(std::int64_t coins) {
        WalletDelta d;
        d.coins = coins;
        return d;
    }

    std::string dir_;
    std::unique_ptr<SqliteStore> store_;
};

TEST_F(SqliteStoreTest, MigratesOnceAndKeepsDataAcrossReopen) {
    ASSERT_TRUE(store_->ApplyWalletChange("u1", Coins(250), "test", "", 1));
    const int version = store_->SchemaVersion();
    EXPECT_GE(version, 2);
    store_.reset();
    store_ = std::make_unique<SqliteStore>(Path());
    EXPECT_EQ(store_->SchemaVersion(), version);
    EXPECT_EQ(store_->GetWallet("u1").coins, 250);
    EXPECT_EQ(store_->FindAccountByCustomId("device-u2")->username, "bob");
}

TEST_F(SqliteStoreTest, UpgradesADatabaseOfTheFirstSchemaKeepingItsData) {
    const std::string first = std::string(EmbeddedMigrations().front().sql) +
                              "CREATE TABLE schema_migrations (version INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                              "applied_at INTEGER NOT NULL);"
                              "INSERT INTO schema_migrations VALUES (1, 'first', 0);"
                              "INSERT INTO accounts (id, custom_id, username, create_time, update_time) "
                              "VALUES ('old', 'device-old', 'veteran', 0, 0);"
                              "INSERT INTO wallets (user_id, coins) VALUES ('old', 777);";
    ASSERT_TRUE(ExecOnClosedStore(first, true));

    store_ = std::make_unique<SqliteStore>(Path());
    EXPECT_EQ(store_->SchemaVersion(), EmbeddedMigrations().back().version);
    EXPECT_EQ(store_->GetWallet("old").coins, 777);
    EXPECT_EQ(store_->FindAccount("old")->username, "veteran");
}

TEST_F(SqliteStoreTest, AppliesAMigrationNumberedBelowTheNewestApplied) {
    // As if a later-numbered migration reached this database first from another branch.
    const Migration& second = EmbeddedMigrations().at(1);
    const std::string undo = "DELETE FROM schema_migrations WHERE version = " + std::to_string(second.version) + ";"
                             "ALTER TABLE wallets DROP COLUMN entry_credit;";
    ASSERT_TRUE(ExecOnClosedStore(undo));
    store_ = std::make_unique<SqliteStore>(Path());
    EXPECT_EQ(store_->SchemaVersion(), EmbeddedMigrations().back().version);
    EXPECT_EQ(store_->GetWallet("u1").coins, 0);  // the wallets table works again with its column back
    EXPECT_TRUE(ExecOnClosedStore("SELECT entry_credit FROM wallets")) << "migration " << second.version << " ran again";
}

TEST_F(SqliteStoreTest, RefusesADatabaseNewerThanTheServer) {
    ASSERT_TRUE(ExecOnClosedStore("INSERT INTO schema_migrations VALUES (999, 'future', 0)"));
    EXPECT_THROW(SqliteStore{Path()}, std::runtime_error);
    // The refused open let the file go: the database can be mended and opened again.
    ASSERT_TRUE(ExecOnClosedStore("DELETE FROM schema_migrations WHERE version = 999"));
    EXPECT_NO_THROW(SqliteStore{Path()});
}

TEST_F(SqliteStoreTest, WalletChangeWithinBalanceWritesOneLedgerRowAndOverdraftChangesNothing) {
    ASSERT_TRUE(store_->ApplyWalletChange("u1", Coins(100), "credit", "", 1));
    const auto after = store_->ApplyWalletChange("u1", Coins(-60), "debit", "", 2);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->coins, 40);
    EXPECT_FALSE(store_->ApplyWalletChange("u1", Coins(-41), "debit", "", 3));
    WalletDelta bors;
    bors.bors = -1;
    EXPECT_FALSE(store_->ApplyWalletChange("u1", bors, "debit", "", 4));

    const LedgerTotals totals = store_->SumLedger("u1");
    EXPECT_EQ(totals.rows, 2);
    EXPECT_EQ(totals.coins, 40);
    EXPECT_EQ(store_->GetWallet("u1").coins, 40);
}

TEST_F(SqliteStoreTest, FailedTransactionRollsBackEveryChangeInIt) {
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

TEST_F(SqliteStoreTest, NotificationsPageByCursorAndDeleteOnlyTheOwners) {
    for (int i = 0; i < 3; ++i)
        store_->InsertNotification({"n" + std::to_string(i), "u1", "s", "{}", 101, "", i});
    store_->InsertNotification({"theirs", "u2", "s", "{}", 101, "", 9});

    const NotificationPage first = store_->ListNotifications("u1", 2, "");
    ASSERT_EQ(first.notifications.size(), 2u);
    EXPECT_EQ(first.notifications[0].id, "n0");
    ASSERT_FALSE(first.cursor.empty());
    const NotificationPage rest = store_->ListNotifications("u1", 2, first.cursor);
    ASSERT_EQ(rest.notifications.size(), 1u);
    EXPECT_EQ(rest.notifications[0].id, "n2");
    EXPECT_TRUE(rest.cursor.empty());

    EXPECT_EQ(store_->DeleteNotifications("u1", {"n0", "theirs"}), 1);
    EXPECT_EQ(store_->ListNotifications("u2", 10, "").notifications.size(), 1u);
    EXPECT_THROW(store_->ListNotifications("u1", 10, "x' OR 1=1 --"), std::invalid_argument);
}

TEST_F(SqliteStoreTest, TextIsStoredAsDataNotSql) {
    AddAccount("u3", "x'); DROP TABLE accounts; --");
    EXPECT_TRUE(store_->UsernameTaken("x'); DROP TABLE accounts; --", ""));
    EXPECT_EQ(store_->FindAccounts({"u1", "u2", "u3", "\") OR 1=1 --"}).size(), 3u);
}

TEST_F(SqliteStoreTest, RecentOnlineMovesARepeatedUserToTheEndAndKeepsTheLimit) {
    store_->TouchRecentOnline("a", 3);
    store_->TouchRecentOnline("b", 3);
    store_->TouchRecentOnline("a", 3);
    store_->TouchRecentOnline("c", 3);
    store_->TouchRecentOnline("d", 3);
    EXPECT_EQ(store_->RecentOnline(), (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(SqliteStoreTest, HeldFeesAndMatchEntriesKeepTheirOrderAndCloseOnce) {
    store_->HoldEntryFee("u1", 100, 1);
    store_->HoldEntryFee("u1", 500, 2);
    EXPECT_TRUE(store_->HasHeldEntryFee("u1", 500));
    EXPECT_FALSE(store_->HasHeldEntryFee("u2", 500));
    EXPECT_TRUE(store_->TakeHeldEntryFee("u1", 500));
    EXPECT_FALSE(store_->TakeHeldEntryFee("u1", 500));
    EXPECT_TRUE(store_->HasHeldEntryFee("u1", 100));

    MatchEntry entry;
    entry.matchId = "m1";
    entry.userId = "u1";
    entry.fee = 100;
    entry.admitTime = 3;
    store_->InsertMatchEntry(entry);
    entry.matchId = "m2";
    store_->InsertMatchEntry(entry);
    EXPECT_THROW(store_->InsertMatchEntry(entry), std::runtime_error) << "one entry per seat";
    EXPECT_TRUE(store_->AcknowledgeMatchEntry("u1", 100));
    EXPECT_TRUE(store_->FindMatchEntry("m2", "u1")->acknowledged) << "the newest is answered for first";
    EXPECT_FALSE(store_->FindMatchEntry("m1", "u1")->acknowledged);

    MatchEntry closed = *store_->FindMatchEntry("m1", "u1");
    closed.state = MatchEntry::State::Settled;
    closed.won = true;
    closed.coinsAfter = 180;
    EXPECT_TRUE(store_->CloseMatchEntry(closed));
    closed.state = MatchEntry::State::Refunded;
    EXPECT_FALSE(store_->CloseMatchEntry(closed)) << "closed once";
    EXPECT_EQ(store_->FindMatchEntry("m1", "u1")->state, MatchEntry::State::Settled);
    EXPECT_EQ(store_->OpenMatchEntries("").size(), 1u);
    EXPECT_TRUE(store_->OpenMatchEntries("m1").empty());
    EXPECT_EQ(store_->LatestMatchEntry("u1")->matchId, "m2");
    EXPECT_FALSE(store_->LatestMatchEntry("u2"));
}

TEST_F(SqliteStoreTest, TheOldEntryCreditIsGivenBackOnUpgrade) {
    std::string old = "CREATE TABLE schema_migrations (version INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                      "applied_at INTEGER NOT NULL);";
    for (const Migration& m : EmbeddedMigrations()) {
        if (m.version > 2) break;
        old += m.sql;
        old += "INSERT INTO schema_migrations VALUES (" + std::to_string(m.version) + ", 'old', 0);";
    }
    old += "INSERT INTO accounts (id, custom_id, username, create_time, update_time) VALUES ('p', 'device-p', 'p', 0, 0);"
           "INSERT INTO wallets (user_id, coins, entry_credit) VALUES ('p', 300, 200);"
           "INSERT INTO wallet_ledger (user_id, create_time, reason, coins_delta, coins_after, bors_after) "
           "VALUES ('p', 0, 'grant', 500, 500, 0), ('p', 0, 'start_game', -200, 300, 0);";
    ASSERT_TRUE(ExecOnClosedStore(old, true));

    store_ = std::make_unique<SqliteStore>(Path());
    EXPECT_EQ(store_->GetWallet("p").coins, 500);
    EXPECT_EQ(store_->SumLedger("p").coins, 500);
}

TEST_F(SqliteStoreTest, DeletingAnAccountRemovesItsDataButNotOthers) {
    store_->ApplyWalletChange("u1", Coins(10), "credit", "", 1);
    store_->AddOwnedCards("u1", {"0"});
    store_->StoreRefreshToken("hash", "u1", 100);
    store_->TouchRecentOnline("u1", 10);
    store_->DeleteAccount("u1");
    EXPECT_FALSE(store_->FindAccount("u1"));
    EXPECT_EQ(store_->SumLedger("u1").rows, 0);
    EXPECT_TRUE(store_->OwnedCards("u1").empty());
    EXPECT_FALSE(store_->TakeRefreshToken("hash", 1));
    EXPECT_TRUE(store_->RecentOnline().empty());
    EXPECT_TRUE(store_->FindAccount("u2"));
}

TEST_F(SqliteStoreTest, RefreshTokenIsTakenOnceAndNotAfterExpiry) {
    store_->StoreRefreshToken("h1", "u1", 100);
    store_->StoreRefreshToken("h2", "u1", 100);
    EXPECT_EQ(store_->TakeRefreshToken("h1", 50), "u1");
    EXPECT_FALSE(store_->TakeRefreshToken("h1", 50));
    EXPECT_FALSE(store_->TakeRefreshToken("h2", 100));
}

}  // namespace
}  // namespace hokm::server
