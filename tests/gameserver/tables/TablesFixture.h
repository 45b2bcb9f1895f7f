#pragma once
// The table procedures as the server runs them, over an in-memory database: the
// real table service, notifications to a recording session directory, the match
// economy, the chat channels and a manual-clock match hub. After every test each account's ledger
// sums to its balances.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "MatchHubFixture.h"
#include "TestAccounts.h"
#include "gameserver/api/ApiError.h"
#include "gameserver/api/NotificationService.h"
#include "gameserver/rpc/GameProcedures.h"
#include "gameserver/rpc/MatchEconomy.h"
#include "gameserver/social/ChannelService.h"
#include "gameserver/store/SqliteStore.h"
#include "gameserver/tables/TableService.h"

namespace hokm::server::testing {

// Who is online, and every envelope pushed to a user.
struct RecordingSessions : SessionDirectory {
    std::set<std::string> online;
    std::map<std::string, std::vector<json>> received;
    bool IsOnline(const std::string& userId) const override { return online.count(userId) != 0; }
    void SendToUser(const std::string& userId, const std::string& envelope) override {
        received[userId].push_back(json::parse(envelope));
    }
    void CloseUser(const std::string&, const std::string&) override {}
};

// A table notification as a client decodes it.
struct TableNote {
    int code = 0;
    json content;
    std::string text;  // as written, in the record's key order
};

inline const std::vector<std::string> kPlayers = {"hana", "omid", "sara", "reza", "nima"};

class TablesTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kStart = 1'798'000'000'000;

    TablesTest() : clock_(kStart), store_(":memory:") {
        AddTestAccounts(store_, {"hana", "omid", "sara", "reza", "nima"});
        for (const auto& id : kPlayers) {
            Give(id, 1000);
            sessions_.online.insert(id);
        }
        Restart();
    }
    ~TablesTest() override {
        for (const auto& id : kPlayers) {
            const WalletRecord w = store_.GetWallet(id);
            EXPECT_EQ(store_.SumLedger(id).coins, w.coins) << id;
        }
    }

    // A fresh table service (and procedures) on the same database, as after a restart.
    void Restart() {
        tables_ = std::make_unique<TableService>(store_, config_, clock_, notifications_, sessions_, economy_, &hub_,
                                                 &channels_);
        services_.tables = tables_.get();
        procedures_ = ProcedureTable();
        RegisterGameProcedures(procedures_, services_);
    }

    void Give(const std::string& user, std::int64_t coins) {
        store_.ApplyWalletChange(user, WalletDelta{coins, 0, 0, 0, 0}, "test_grant", "", clock_.NowMs());
    }
    std::int64_t Coins(const std::string& user) { return store_.GetWallet(user).coins; }

    json Call(const std::string& user, const std::string& id, const json& payload) {
        return json::parse(procedures_.Call(id, {user, user, nullptr}, payload.dump()));
    }
    // The error a call raises (its code and message); fails the test when it succeeds.
    ApiError Error(const std::string& user, const std::string& id, const std::string& payload) {
        try {
            procedures_.Call(id, {user, user, nullptr}, payload);
        } catch (const ApiError& e) {
            return e;
        }
        ADD_FAILURE() << id << " accepted " << payload;
        return ApiError(ErrorCode::Internal, "");
    }

    static json Terms(int fee = 100, bool isPublic = true) {
        return {{"entrance_price", fee}, {"round_count", 3}, {"reward", fee * 3 / 2}, {"lvl", 1}, {"isPublic", isPublic},
                {"canBor", 1},           {"chat", 1},        {"emoji", 0},             {"max_players", 0},
                {"host_name", "ignored"}};
    }
    // Creates a table; returns its id. A millisecond passes after it, so the list's newest-first order is known.
    std::string Create(const std::string& host, const json& terms = Terms()) {
        const json answer = Call(host, "create_table", terms);
        clock_.Advance(1);
        EXPECT_EQ(answer["success"], true) << answer;
        return answer.value("table_id", "");
    }
    json Join(const std::string& user, const std::string& tableId) {
        return Call(user, "join_table", {{"table_id", tableId}, {"username", user}});
    }
    json Listed() { return Call("nima", "list_tables", json::object())["tables"]; }
    static std::vector<std::string> Slots(const json& table) {
        std::vector<std::string> ids;
        for (const json& p : table["players"]) ids.push_back(p["user_id"]);
        return ids;
    }

    // Table notifications a user has received since the last look.
    std::vector<TableNote> Notes(const std::string& user) {
        std::vector<TableNote> notes;
        for (const json& envelope : sessions_.received[user]) {
            for (const json& n : envelope["notifications"]["notifications"]) {
                EXPECT_EQ(n["persistent"], false);
                const std::string text = n["content"];
                notes.push_back({n["code"].get<int>(), json::parse(text), text});
            }
        }
        sessions_.received[user].clear();
        return notes;
    }
    void ForgetNotes() {
        for (const auto& id : kPlayers) sessions_.received[id].clear();
    }

    ManualUtcClock clock_;
    ServerConfig config_;
    SqliteStore store_;
    RecordingSessions sessions_;
    NotificationService notifications_{store_, sessions_, clock_};
    MatchEconomy economy_{store_, config_, clock_};
    RecordingSender out_;
    ChannelService channels_{store_, notifications_, out_, clock_, config_.social};
    MatchHub hub_{out_, economy_, ShortSettings(), 11};
    GameServices services_{store_, config_, clock_, &hub_};
    std::unique_ptr<TableService> tables_;
    ProcedureTable procedures_;
};

}  // namespace hokm::server::testing
