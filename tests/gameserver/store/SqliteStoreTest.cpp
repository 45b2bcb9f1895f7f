// What only the SQLite file shows: migrating and reopening it; the behaviour every store
// shares is in StoreConformanceTest.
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
    store_.reset();
    std::filesystem::remove(Path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    const std::string first = std::string(EmbeddedMigrations().front().sql) +
                              "CREATE TABLE schema_migrations (version INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                              "applied_at INTEGER NOT NULL);"
                              "INSERT INTO schema_migrations VALUES (1, 'first', 0);"
                              "INSERT INTO accounts (id, custom_id, username, create_time, update_time) "
                              "VALUES ('old', 'device-old', 'veteran', 0, 0);"
                              "INSERT INTO wallets (user_id, coins) VALUES ('old', 777);";
    ASSERT_EQ(sqlite3_exec(db, first.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    store_ = std::make_unique<SqliteStore>(Path());
    EXPECT_EQ(store_->SchemaVersion(), EmbeddedMigrations().back().version);
    EXPECT_EQ(store_->GetWallet("old").coins, 777);
    EXPECT_EQ(store_->GetWallet("old").entryCredit, 0);
    EXPECT_EQ(store_->FindAccount("old")->username, "veteran");
}

TEST_F(SqliteStoreTest, RefusesADatabaseNewerThanTheServer) {
    store_.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO schema_migrations VALUES (999, 'future', 0)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    EXPECT_THROW(SqliteStore{Path()}, std::runtime_error);
}

}  // namespace
}  // namespace hokm::server
