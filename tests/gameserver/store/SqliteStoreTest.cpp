// What only the SQLite file shows: migrating, upgrading and reopening it; the behaviour every
// store shares is in StoreConformanceTest.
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
    // mkdtemp writes the generated name over the X's, so the pattern has to be a writable array.
    // Each test gets its own directory and database file.
    void SetUp() override {
        char pattern[] = "/tmp/hokm-store-XXXXXX";
        dir_ = mkdtemp(pattern);
        store_ = std::make_unique<SqliteStore>(Path());
        AddAccount("u1", "alice");
        AddAccount("u2", "bob");
    }
    void TearDown() override {
        // The store is closed before its directory is deleted under it.
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::string Path() const { return dir_ + "/hokm.db"; }
    // Closes the store and runs sql on the file directly (a database of another schema);
    // with fresh, on a new file. True when the SQL ran.
    bool ExecOnClosedStore(const std::string& sql, bool fresh = false) {
        // store_ stays null afterwards, so a test has to open a new store before using it again.
        store_.reset();
        if (fresh) std::filesystem::remove(Path());
        sqlite3* db = nullptr;
        // SQLite normally hands back a connection even when opening fails, so the message can be
        // read and the connection closed on either failure.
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
    // The second open finds the migrations recorded in the file: the version stays the same and
    // the 250 coins are still there.
    store_ = std::make_unique<SqliteStore>(Path());
    EXPECT_EQ(store_->SchemaVersion(), version);
    EXPECT_EQ(store_->GetWallet("u1").coins, 250);
    EXPECT_EQ(store_->FindAccountByCustomId("device-u2")->username, "bob");
}

TEST_F(SqliteStoreTest, UpgradesADatabaseOfTheFirstSchemaKeepingItsData) {
    // Rebuilds by hand a file on which only migration 1 has run: its SQL, the bookkeeping table,
    // the row that records it, and one account with 777 coins.
    const std::string first = std::string(EmbeddedMigrations().front().sql) +
                              "CREATE TABLE schema_migrations (version INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                              "applied_at INTEGER NOT NULL);"
                              "INSERT INTO schema_migrations VALUES (1, 'first', 0);"
                              "INSERT INTO accounts (id, custom_id, username, create_time, update_time) "
                              "VALUES ('old', 'device-old', 'veteran', 0, 0);"
                              "INSERT INTO wallets (user_id, coins) VALUES ('old', 777);";
    ASSERT_TRUE(ExecOnClosedStore(first, true));

    store_ = std::make_unique<SqliteStore>(Path());
    // Opening has to run each migration after the first, ending at the newest embedded version.
    EXPECT_EQ(store_->SchemaVersion(), EmbeddedMigrations().back().version);
    EXPECT_EQ(store_->GetWallet("old").coins, 777);
    EXPECT_EQ(store_->FindAccount("old")->username, "veteran");
}

TEST_F(SqliteStoreTest, AppliesAMigrationNumberedBelowTheNewestApplied) {
    // As if a later-numbered migration reached this database first from another branch.
    const Migration& second = EmbeddedMigrations().at(1);
    // Removes both traces of the second migration, its record and its column. Were the column
    // left, adding it again would fail.
    const std::string undo = "DELETE FROM schema_migrations WHERE version = " + std::to_string(second.version) + ";"
                             "ALTER TABLE wallets DROP COLUMN entry_credit;";
    ASSERT_TRUE(ExecOnClosedStore(undo));
    store_ = std::make_unique<SqliteStore>(Path());
    // The newest version was recorded all along, so this holds even if the gap is not filled. The
    // SELECT below is the proof: it cannot run without the column.
    EXPECT_EQ(store_->SchemaVersion(), EmbeddedMigrations().back().version);
    EXPECT_EQ(store_->GetWallet("u1").coins, 0);  // the wallets table works again with its column back
    EXPECT_TRUE(ExecOnClosedStore("SELECT entry_credit FROM wallets")) << "migration " << second.version << " ran again";
}

TEST_F(SqliteStoreTest, RefusesADatabaseNewerThanTheServer) {
    // 999 stands above the embedded versions, so the file looks as if a later server had migrated
    // it.
    ASSERT_TRUE(ExecOnClosedStore("INSERT INTO schema_migrations VALUES (999, 'future', 0)"));
    EXPECT_THROW(SqliteStore{Path()}, std::runtime_error);
    // The refused open let the file go: the database can be mended and opened again.
    ASSERT_TRUE(ExecOnClosedStore("DELETE FROM schema_migrations WHERE version = 999"));
    EXPECT_NO_THROW(SqliteStore{Path()});
}

TEST_F(SqliteStoreTest, TheOldEntryCreditIsGivenBackOnUpgrade) {
    // Builds a database that stopped at version 2, when wallets had entry_credit. The loop stops
    // at the first higher number, so it relies on the migrations being in ascending order.
    std::string old = "CREATE TABLE schema_migrations (version INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                      "applied_at INTEGER NOT NULL);";
    for (const Migration& m : EmbeddedMigrations()) {
        if (m.version > 2) break;
        old += m.sql;
        old += "INSERT INTO schema_migrations VALUES (" + std::to_string(m.version) + ", 'old', 0);";
    }
    // The ledger grants 500 and takes 200, which leaves the 300 in the wallet; the 200 taken
    // stands in entry_credit.
    old += "INSERT INTO accounts (id, custom_id, username, create_time, update_time) VALUES ('p', 'device-p', 'p', 0, 0);"
           "INSERT INTO wallets (user_id, coins, entry_credit) VALUES ('p', 300, 200);"
           "INSERT INTO wallet_ledger (user_id, create_time, reason, coins_delta, coins_after, bors_after) "
           "VALUES ('p', 0, 'grant', 500, 500, 0), ('p', 0, 'start_game', -200, 300, 0);";
    ASSERT_TRUE(ExecOnClosedStore(old, true));

    store_ = std::make_unique<SqliteStore>(Path());
    // The upgrade returns the credit: 300 + 200 = 500. The ledger summed to 300 before, so the
    // upgrade must also enter the 200 there for wallet and ledger to agree.
    EXPECT_EQ(store_->GetWallet("p").coins, 500);
    EXPECT_EQ(store_->SumLedger("p").coins, 500);
}

}  // namespace
}  // namespace hokm::server
