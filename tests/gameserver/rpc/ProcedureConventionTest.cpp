/*
 * Checks the rules that the game's procedures share, calling them by id with a JSON text as the
 * client does. The fixture registers them over an in-memory store with one account, alice, and
 * every call made through its helpers runs as her. Covered are the exact set of ids, the error
 * code and wording for bad payloads, the form of the answers, and the one id that is set by
 * configuration. Store, config and clock are shared with the registered procedures, so a test can
 * change them and see the effect in its next call.
 */
#include <gtest/gtest.h>

#include "gameserver/api/ApiError.h"
#include "gameserver/rpc/GameProcedures.h"
#include "gameserver/store/SqliteStore.h"

namespace hokm::server {
namespace {

using Json = nlohmann::json;
constexpr std::int64_t kStart = 1'798'010'041'872;

class ProcedureConventionTest : public ::testing::Test {
protected:
    ProcedureConventionTest() : clock_(kStart), store_(":memory:") {
        RegisterGameProcedures(procedures_, services_);
        AccountRecord a;
        a.id = "alice";
        a.customId = "device-alice";
        a.username = "alice";
        store_.InsertAccount(a);
        WalletDelta start;
        start.coins = 1000;
        // This grant is the only ledger row the fixture makes; the payload test counts on that.
        store_.ApplyWalletChange("alice", start, "test_grant", "", kStart);
    }
    std::string Call(const std::string& id, const std::string& payload = "") {
        return procedures_.Call(id, {"alice", "alice", nullptr}, payload);
    }
    // Returns the error so that a test can check both its code and its text. If the call succeeds,
    // the failure is recorded and a placeholder Internal error lets the test go on.
    ApiError Failure(const std::string& id, const std::string& payload) {
        try {
            Call(id, payload);
        } catch (const ApiError& e) {
            return e;
        }
        ADD_FAILURE() << id << " accepted " << payload;
        return ApiError(ErrorCode::Internal, "");
    }

    ManualUtcClock clock_;
    ServerConfig config_;
    SqliteStore store_;
    ProcedureTable procedures_;
    GameServices services_{store_, config_, clock_, nullptr};
};

TEST_F(ProcedureConventionTest, EveryProcedureIdOfTheGameIsRegistered) {
    const std::vector<std::string> ids = {
        "create_table",   "list_tables",       "join_table",    "swap_seats",           "leave_table",
        "start_match",    "get_wallet_balance", "start_game",   "end_game",             "after_changename",
        "after_get_daily_reward", "update_wallet", "apply_referral", "send_verification", "get_avatars",
        "save_avatars",   "get_cards",         "save_cards",    "get_online_players",   "save_online_players",
        "read_config",    "get_server_timestamp", "create_hokm_match", "verify_code", "list_match_records",
        "get_match_record"};
    for (const auto& id : ids) EXPECT_TRUE(procedures_.Has(id)) << id;
    // Has finds missing ids and the equal count finds extra ones, so a newly registered procedure
    // must be added to this list as well.
    EXPECT_EQ(procedures_.Ids().size(), ids.size());
}

TEST_F(ProcedureConventionTest, AnUnknownProcedureIsNotFound) {
    EXPECT_EQ(Failure("no_such_procedure", "").Code(), ErrorCode::NotFound);
}

TEST_F(ProcedureConventionTest, BadPayloadsAreErrorsNamingTheProblem) {
    // Each case is a procedure, its payload and a part of the expected message. Values are not
    // converted: "100" as a string and 1.5 are both refused as integers, and 4294967296 is 2^32,
    // too large for 32 bits.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"start_game", "{\"Entrance\":", "not valid JSON"},
        {"start_game", "[100]", "must be a JSON object"},
        {"start_game", "{}", "missing Entrance"},
        {"start_game", R"({"Entrance":"100"})", "Entrance must be an integer"},
        {"start_game", R"({"Entrance":1.5})", "Entrance must be an integer"},
        {"start_game", R"({"Entrance":4294967296})", "Entrance must be a 32-bit integer"},
        {"end_game", R"({"Reward":1,"Xp":2})", "missing Cup"},
        {"update_wallet", R"({"CoinAmount":1,"BorAmount":null,"VipAmount":0})", "BorAmount must be an integer"},
        {"save_avatars", R"({"coin":0,"gem":0,"avatars":[1]})", "avatars must be an array of strings"},
        {"save_cards", R"({"cards":"1"})", "cards must be an array of strings"},
        {"save_online_players", R"({"ids":{}})", "ids must be an array of strings"},
        {"send_verification", R"({"phone":"09121234567"})", "missing token"},
        {"verify_code", R"({"phone":9121234567,"token":"123456"})", "phone must be a string"},
        {"apply_referral", R"({"code":12345678})", "code must be a string"},
        {"get_match_record", "{}", "missing match_id"},
        {"get_match_record", R"({"match_id":7})", "match_id must be a string"},
    };
    for (const auto& [id, payload, expected] : cases) {
        const ApiError e = Failure(id, payload);
        EXPECT_EQ(e.Code(), ErrorCode::InvalidArgument) << id << " " << payload;
        EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
    // Only the starting grant is in the ledger, so no refused payload changed the wallet, not even
    // where some of its fields were valid.
    EXPECT_EQ(store_.SumLedger("alice").rows, 1);
    EXPECT_EQ(store_.GetWallet("alice").coins, 1000);
}

TEST_F(ProcedureConventionTest, AnswersIgnoreNothingTheClientReads) {
    const Json time = Json::parse(Call("get_server_timestamp"));
    // The timestamp is sent as a string of milliseconds; its last three digits, 872, are the
    // fraction in the ISO form.
    EXPECT_EQ(time["timestamp"], "1798010041872");
    EXPECT_EQ(time["iso8601"], "2026-12-23T07:14:01.872Z");

    // Changed after the procedures were registered, so read_config has to read the config at the
    // time of the call.
    config_.forceVer = 12;
    config_.features.tableVip = true;
    config_.stakes[3] = {7, 10000, 18000, 80, 160, 8, 40};
    const Json c = Json::parse(Call("read_config"));
    EXPECT_EQ(c["forceVer"], 12);
    EXPECT_EQ(c["table_vip"], true);
    EXPECT_EQ(c["online"], true);
    // One group per stake, joined by "|", with the fields in declared order joined by "-". The
    // stake set at index 3 comes out as the fourth group.
    EXPECT_EQ(c["table_configs"], "3-100-180-10-20-1-5|5-500-900-20-40-2-10|7-2000-3600-40-80-4-20|"
                                  "7-10000-18000-80-160-8-40");
}

TEST_F(ProcedureConventionTest, TheCodeCheckIdIsASettingThatCannotReplaceAnotherProcedure) {
    ServerConfig renamed;
    renamed.codeCheckProcedure = "check_phone_code";
    GameServices services{store_, renamed, clock_, nullptr};
    ProcedureTable table;
    RegisterGameProcedures(table, services);
    EXPECT_TRUE(table.Has("check_phone_code"));
    EXPECT_FALSE(table.Has("verify_code"));
    // The id of another procedure and an empty id must both stop registration. The services see
    // the new value because they refer to the config and do not copy it.
    for (const char* taken : {"start_game", ""}) {
        renamed.codeCheckProcedure = taken;
        ProcedureTable clash;
        EXPECT_THROW(RegisterGameProcedures(clash, services), std::runtime_error) << taken;
    }
}

TEST_F(ProcedureConventionTest, CreateHokmMatchNeedsTheRealtimeSocket) {
    // The fixture passes null as the last field of both the caller and the services, and the
    // procedure must answer that with an error code.
    EXPECT_EQ(Failure("create_hokm_match", "").Code(), ErrorCode::FailedPrecondition);
}

TEST_F(ProcedureConventionTest, SaveOnlinePlayersWritesOnlyTheCaller) {
    // Bob was seen at time 100, long before the clock's time, and is listed ahead of alice.
    store_.TouchRecentOnline("bob", 100);
    const Json saved = Json::parse(Call("save_online_players", R"({"ids":["mallory","eve","alice"]})"));
    // The ids in the payload are not written: mallory and eve do not appear, and alice is there as
    // the caller.
    EXPECT_EQ(saved["ids"], Json({"bob", "alice"}));
    EXPECT_EQ(Json::parse(Call("get_online_players"))["ids"], Json({"bob", "alice"}));
}

}  // namespace
}  // namespace hokm::server
