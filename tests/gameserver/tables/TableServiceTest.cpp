// The six table procedures: what each answers, who hears of it, and that every
// refusal and every bad input changes nothing.
#include "TablesFixture.h"

namespace hokm::server::testing {
namespace {

TEST_F(TablesTest, ACreatedTableIsListedWithItsTermsAndTheHostInSlotZero) {
    json terms = Terms(300);
    // Despite its name, max_players carries a card design: 3 is refused in another test as a
    // design the host does not own. The number of seats is not set by it.
    terms["max_players"] = 0;
    const json answer = Call("hana", "create_table", terms);
    ASSERT_EQ(answer["success"], true) << answer;
    const std::string id = answer["table_id"];
    // Six digits without a leading zero, so the number stays the same when a client reads it as an
    // integer.
    EXPECT_EQ(id.size(), 6u);
    EXPECT_NE(id.front(), '0');
    const json& t = answer["table_data"];
    // The whole record is compared, so an added or missing key fails the test too. The reward of
    // 450 is the fee of 300 × 1.5.
    EXPECT_EQ(t, json::parse(R"({"table_id":")" + id + R"(","host_id":"hana","host_name":"hana","entrance_price":300,
        "round_count":3,"reward":450,"lvl":1,"isPublic":true,"canBor":1,"chat":1,"emoji":0,"max_players":0,
        "current_players":1,"players":[{"user_id":"hana","username":"hana","seat":0,"ready":false}],
        "status":"open","created_at":1798000000000,"match_id":""})"));
    // The record's keys go out in the order the client declares them.
    const auto ordered = nlohmann::ordered_json::parse(procedures_.Call("list_tables", {"nima", "nima", nullptr}, "{}"));
    std::vector<std::string> keys;
    for (const auto& item : ordered["tables"][0].items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"table_id", "host_id", "host_name", "entrance_price", "round_count",
                                              "reward", "lvl", "isPublic", "canBor", "chat", "emoji", "max_players",
                                              "current_players", "players", "status", "created_at", "match_id"}));
    EXPECT_EQ(Listed(), json::array({t}));
    EXPECT_EQ(Coins("hana"), 1000) << "a public table costs nothing until its match";
}

TEST_F(TablesTest, TheListIsNewestFirstAndCarriesPrivateTablesForTheJoinByNumber) {
    const std::string first = Create("hana");
    // The second table is made a second later, so the two have clearly different creation times.
    clock_.Advance(1000);
    const std::string second = Create("omid", Terms(0, false));
    const json list = Listed();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["table_id"], second);
    EXPECT_EQ(list[0]["isPublic"], false);
    EXPECT_EQ(list[1]["table_id"], first);
}

TEST_F(TablesTest, APrivateTableCostsItsFeeOnceWhicheverOfTheClientsTwoCallsComesFirst) {
    // create_table first, then the client's own start_game(200): 200 in all.
    Create("hana", Terms(100, false));
    // Only the private table's 200 is taken, 1000 to 800. The entry fee of 100 in the terms is not
    // charged at creation.
    EXPECT_EQ(Coins("hana"), 800);
    json paid = Call("hana", "start_game", {{"Entrance", 200}});
    EXPECT_EQ(paid["success"], true);
    EXPECT_EQ(paid["message"], "Private table fee already paid.");
    EXPECT_EQ(Coins("hana"), 800);

    // start_game(200) first: its held fee pays for the table.
    EXPECT_EQ(Call("omid", "start_game", {{"Entrance", 200}})["coin"], 800);
    Create("omid", Terms(0, false));
    EXPECT_EQ(Coins("omid"), 800);
    // TakeHeldEntryFee would hand over a held fee if one were left, so false means that the
    // creation consumed it.
    EXPECT_FALSE(store_.TakeHeldEntryFee("omid", 200)) << "the held fee was used up";
}

TEST_F(TablesTest, TheListFollowsEveryChange) {
    const std::string id = Create("hana");
    const std::string other = Create("reza");
    // Reads a table's seats from a fresh list each time, so every step is checked through what
    // other players would see. The word gone stands for a table that is not listed.
    auto seatsOf = [&](const std::string& table) {
        for (const json& t : Listed())
            if (t["table_id"] == table) return Slots(t);
        return std::vector<std::string>{"gone"};
    };
    EXPECT_EQ(seatsOf(id), std::vector<std::string>{"hana"});
    Join("omid", id);
    EXPECT_EQ(seatsOf(id), (std::vector<std::string>{"hana", "omid"}));
    Call("hana", "swap_seats", {{"table_id", id}, {"seat_a", 1}, {"seat_b", 2}});
    EXPECT_EQ(seatsOf(id), (std::vector<std::string>{"hana", "", "omid"}));
    Join("omid", other);
    // Joining another table took omid out of this one. Empty slots after the last player are not
    // shown, so hana stands alone, while the gap before omid above was kept as an empty name.
    EXPECT_EQ(seatsOf(id), std::vector<std::string>{"hana"});
    EXPECT_EQ(seatsOf(other), (std::vector<std::string>{"reza", "omid"}));
    // The host's leaving removes the table although omid still sits there.
    Call("reza", "leave_table", {{"table_id", other}});
    EXPECT_EQ(seatsOf(other), std::vector<std::string>{"gone"});
    // hana is alone again by now, and a start needs two players.
    Join("sara", id);
    Call("hana", "start_match", {{"table_id", id}});
    EXPECT_EQ(Listed(), json::array());
}

TEST_F(TablesTest, RefusedCreationsChargeNothingAndOpenNoTable) {
    store_.ApplyWalletChange("sara", WalletDelta{-850, 0, 0, 0, 0}, "test", "", kStart);  // 150 left
    store_.ApplyWalletChange("reza", WalletDelta{-750, 0, 0, 0, 0}, "test", "", kStart);  // 250 left
    struct Case {
        std::string host;
        json terms;
        std::string message;
    };
    json highLevel = Terms();
    highLevel["lvl"] = 2;
    json design = Terms();
    design["max_players"] = 3;
    // sara's 150 covers neither the private table's 200 nor an entry fee of 200. reza could pay
    // either of his two fees alone but not both, so the host must be able to afford the sum. hana
    // has coins enough, which leaves only her level or the design to refuse.
    const std::vector<Case> cases = {
        {"sara", Terms(0, false), "Not enough coins for a private table (200 coins)."},
        {"reza", Terms(100, false), "Not enough coins for the entry fee (100 coins)."},  // 200 + 100 > 250
        {"sara", Terms(200), "Not enough coins for the entry fee (200 coins)."},
        {"hana", highLevel, "Your level is below the table's level."},
        {"hana", design, "That card design is not yours."},
    };
    for (const auto& c : cases) {
        const std::int64_t before = Coins(c.host);
        const json answer = Call(c.host, "create_table", c.terms);
        // The answer is compared whole, so a refusal carries nothing but its flag and message, and
        // no table id.
        EXPECT_EQ(answer, json({{"success", false}, {"message", c.message}})) << c.terms;
        EXPECT_EQ(Coins(c.host), before) << c.message;
    }
    EXPECT_EQ(Listed(), json::array());

    // The settings are changed on the running service, and the next call must already follow them.
    config_.features.tableVip = true;
    EXPECT_EQ(Call("hana", "create_table", Terms())["message"], "Only VIP players can create tables.");
    // Switched back so that the next refusal can come only from the private table setting.
    config_.features.tableVip = false;
    config_.features.privateTable = false;
    EXPECT_EQ(Call("hana", "create_table", Terms(0, false))["message"], "Private tables are turned off.");
    // No table is open at this point, so hana's fills the limit of one and omid's is the first
    // over it.
    config_.tables.maxOpenTables = 1;
    Create("hana");
    EXPECT_EQ(Call("omid", "create_table", Terms())["message"], "Too many tables are open; try again later.");
    EXPECT_EQ(Listed().size(), 1u);
}

TEST_F(TablesTest, LevelsAndDesignsComeFromTheServersOwnRecords) {
    // 100 xp passes level 1: level 2 may host and join a level 2 table.
    store_.ApplyWalletChange("hana", WalletDelta{0, 0, 100, 0, 0}, "test", "", kStart);
    // The owned card is stored as the text 3 and matches the number 3 sent as max_players.
    store_.AddOwnedCards("hana", {"3"});
    json terms = Terms();
    terms["lvl"] = 2;
    terms["max_players"] = 3;
    const std::string id = Create("hana", terms);
    EXPECT_EQ(Join("omid", id)["message"], "Your level is below the table's level.");
    store_.ApplyWalletChange("omid", WalletDelta{0, 0, 99, 0, 0}, "test", "", kStart);
    EXPECT_EQ(Join("omid", id)["success"], false) << "99 xp is still level 1";
    // Changes add up: 99 + 1 makes the 100 xp that level 2 needs. omid was never given design 3,
    // so only the host has to own it.
    store_.ApplyWalletChange("omid", WalletDelta{0, 0, 1, 0, 0}, "test", "", kStart);
    EXPECT_EQ(Join("omid", id)["success"], true);
}

TEST_F(TablesTest, BadInputIsAnErrorNamingTheKeyAndChangesNothing) {
    const std::string id = Create("hana");
    json noFee = Terms();
    noFee.erase("entrance_price");
    json textRounds = Terms();
    textRounds["round_count"] = "3";
    json flagBool = Terms();
    // The number 1 is refused here, although canBor, chat and emoji are sent as 0 or 1: isPublic
    // alone must be a real boolean.
    flagBool["isPublic"] = 1;
    json odd = Terms();
    odd["entrance_price"] = 150;
    // 225 is 150 × 1.5, so the reward is right and only the rule of whole hundreds is broken.
    odd["reward"] = 225;
    json greedy = Terms(100);
    // For a fee of 100 the only accepted reward is 150; a client cannot name a higher one.
    greedy["reward"] = 1000;
    json rounds = Terms();
    rounds["round_count"] = 8;
    json level = Terms();
    level["lvl"] = 0;
    // Each case is a procedure, its raw payload and a part of the expected message. The payloads
    // are text because some are not objects or not even JSON.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"create_table", noFee.dump(), "missing entrance_price"},
        {"create_table", textRounds.dump(), "round_count must be an integer"},
        {"create_table", flagBool.dump(), "isPublic must be true or false"},
        {"create_table", odd.dump(), "whole hundreds"},
        {"create_table", greedy.dump(), "reward must be the fee × 1.5 (150)"},
        {"create_table", rounds.dump(), "round_count must be from 1 to 7"},
        {"create_table", level.dump(), "lvl must be 1 or more"},
        {"create_table", "[1]", "must be a JSON object"},
        {"join_table", R"({"table_id":")" + id + R"("})", "missing username"},
        {"join_table", R"({"table_id":)" + id + R"(,"username":"omid"})", "table_id must be a string"},
        {"join_table", R"({"table_id":"12-ab","username":"omid"})", "table_id must be a table number"},
        {"join_table", R"({"table_id":"","username":"omid"})", "table_id must be a table number"},
        {"join_table", R"({"table_id":"99999999999","username":"omid"})", "table_id must be a table number"},
        {"swap_seats", R"({"table_id":")" + id + R"(","seat_a":1})", "missing seat_b"},
        {"swap_seats", R"({"table_id":")" + id + R"(","seat_a":"1","seat_b":3})", "seat_a must be an integer"},
        {"leave_table", "{}", "missing table_id"},
        {"start_match", R"({"table_id":null})", "table_id must be a string"},
        {"list_tables", "{", "not valid JSON"},
    };
    for (const auto& [procedure, payload, message] : cases) {
        // Malformed input is thrown as an ApiError, unlike a refusal under the game's rules, which
        // is an ordinary answer with success false. omid is no host, yet his swap_seats calls fail
        // on their input.
        const ApiError e = Error("omid", procedure, payload);
        EXPECT_EQ(e.Code(), ErrorCode::InvalidArgument) << payload;
        EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
    // None of the cases opened a second table or seated omid at hana's.
    const json list = Listed();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(Slots(list[0]), std::vector<std::string>{"hana"});
}

TEST_F(TablesTest, JoiningTellsEverySeatedPlayerAndTheNumberMayCarryLeadingZeros) {
    const std::string id = Create("hana");
    // The zeros make an eight character text, which must still find the table with the six digit
    // number.
    const json joined = Join("omid", "00" + id);
    ASSERT_EQ(joined["success"], true) << joined;
    EXPECT_EQ(Slots(joined["table_data"]), (std::vector<std::string>{"hana", "omid"}));
    EXPECT_EQ(joined["table_data"]["current_players"], 2);
    // The player who joins is told as well, with the same record that the call returned.
    for (const char* user : {"hana", "omid"}) {
        const auto notes = Notes(user);
        ASSERT_EQ(notes.size(), 1u) << user;
        EXPECT_EQ(notes[0].code, 100);
        EXPECT_EQ(notes[0].content["event"], "player_joined");
        EXPECT_EQ(notes[0].content["table_data"], joined["table_data"]);
        // A search from the end limited to position 0 is a test for a prefix. It needs the raw
        // text, since the parsed content no longer has the order of the keys.
        EXPECT_EQ(notes[0].text.rfind(R"({"event":"player_joined","table_data":{"table_id":")", 0), 0u)
            << "the record's keys in order: " << notes[0].text;
    }
    EXPECT_TRUE(Notes("sara").empty()) << "only the table's players hear of it";
}

TEST_F(TablesTest, AlreadyJoinedIsAnErrorAndAfterLeavingTheNextJoinWorks) {
    const std::string id = Create("hana");
    Join("omid", id);
    ForgetNotes();
    // A second join is thrown as an error, where a full or closed table is answered with success
    // false, so the call goes through Error and not Join.
    const ApiError again = Error("omid", "join_table", json({{"table_id", id}, {"username", "omid"}}).dump());
    EXPECT_EQ(again.Code(), ErrorCode::AlreadyExists);
    EXPECT_NE(std::string(again.what()).find("Already joined"), std::string::npos) << again.what();
    EXPECT_TRUE(Notes("hana").empty()) << "a refused join tells nobody";
    // The client leaves, then taps join again.
    EXPECT_EQ(Call("omid", "leave_table", {{"table_id", id}}), json({{"success", true}, {"table_deleted", false}}));
    EXPECT_EQ(Join("omid", id)["success"], true);
}

TEST_F(TablesTest, AFullTableAndATableThatIsGoneRefuseAJoin) {
    const std::string id = Create("hana");
    // Three joins beside the host fill all four slots; they are asserted because the refusal below
    // means nothing unless the table is full.
    for (const char* user : {"omid", "sara", "reza"}) ASSERT_EQ(Join(user, id)["success"], true);
    ForgetNotes();
    EXPECT_EQ(Join("nima", id), json({{"success", false}, {"message", "The table is full."}}));
    // The text 123 is a well formed number, but table numbers have six digits, so no open table
    // can match it.
    EXPECT_EQ(Join("nima", "123"), json({{"success", false}, {"message", "The table is closed or its match has started."}}));
    EXPECT_EQ(Listed()[0]["current_players"], 4);
    EXPECT_TRUE(Notes("hana").empty());
}

TEST_F(TablesTest, AJoinNeedsTheFeeInCoinsOrHeldAhead) {
    const std::string id = Create("hana", Terms(500));
    // 1000 - 501 is 499, one coin below the fee; the single coin given next makes exactly 500.
    store_.ApplyWalletChange("omid", WalletDelta{-501, 0, 0, 0, 0}, "test", "", kStart);  // 499
    EXPECT_EQ(Join("omid", id), json({{"success", false}, {"message", "Not enough coins for the entry fee (500 coins)."}}));
    Give("omid", 1);
    EXPECT_EQ(Join("omid", id)["success"], true) << "exactly the fee is enough";
}

TEST_F(TablesTest, OnlyTheHostSwapsSeatsAndAnEmptySeatMovesAPlayerAcrossTeams) {
    const std::string id = Create("hana");
    Join("omid", id);
    Join("sara", id);
    ForgetNotes();
    const json notHost = Call("omid", "swap_seats", {{"table_id", id}, {"seat_a", 1}, {"seat_b", 3}});
    EXPECT_EQ(notHost, json({{"success", false}, {"message", "Only the host moves players."}}));
    EXPECT_EQ(Call("nima", "swap_seats", {{"table_id", id}, {"seat_a", 0}, {"seat_b", 1}})["success"], false)
        << "nor may a stranger";
    // The slots run from 0 to 3. The pairs try a seat with itself, one below the range and one
    // above it, all sent by the host so that her rights are not the reason for the refusal.
    for (auto [a, b] : std::vector<std::pair<int, int>>{{2, 2}, {-1, 3}, {1, 4}})
        EXPECT_EQ(Call("hana", "swap_seats", {{"table_id", id}, {"seat_a", a}, {"seat_b", b}})["success"], false);
    // None of the refused swaps told anyone.
    EXPECT_TRUE(Notes("omid").empty());

    // sara (slot 2, team A with the host) crosses to slot 3 beside omid.
    const json moved = Call("hana", "swap_seats", {{"table_id", id}, {"seat_a", 2}, {"seat_b", 3}});
    ASSERT_EQ(moved["success"], true) << moved;
    EXPECT_EQ(Slots(moved["table_data"]), (std::vector<std::string>{"hana", "omid", "", "sara"}));
    // The emptied slot stays in the list as a record with an empty user and its own seat number,
    // so the position in the list and the seat still agree.
    EXPECT_EQ(moved["table_data"]["players"][2], json({{"user_id", ""}, {"username", ""}, {"seat", 2}, {"ready", false}}));
    // This counts the people, not the entries: 3 players in a list of 4.
    EXPECT_EQ(moved["table_data"]["current_players"], 3);
    for (const char* user : {"hana", "omid", "sara"}) {
        const auto notes = Notes(user);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].code, 103);
        EXPECT_EQ(notes[0].content["table_data"], moved["table_data"]);
    }
    // The next player takes the empty slot.
    EXPECT_EQ(Slots(Join("reza", id)["table_data"]), (std::vector<std::string>{"hana", "omid", "reza", "sara"}));
}

TEST_F(TablesTest, APlayerLeavingTellsTheOthersAndKeepsTheirSlots) {
    const std::string id = Create("hana");
    for (const char* user : {"omid", "sara"}) Join(user, id);
    ForgetNotes();
    // reza never joined, so there is nothing to leave; the exact count of notes below shows that
    // his call told nobody.
    EXPECT_EQ(Call("reza", "leave_table", {{"table_id", id}}), json({{"success", false}, {"message", "You are not at this table."}}));
    EXPECT_EQ(Call("omid", "leave_table", {{"table_id", id}}), json({{"success", true}, {"table_deleted", false}}));
    for (const char* user : {"hana", "sara"}) {
        const auto notes = Notes(user);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].code, 102);
        // sara stays in slot 2 instead of moving up to 1, which would have put her in the other
        // team.
        EXPECT_EQ(Slots(notes[0].content["table_data"]), (std::vector<std::string>{"hana", "", "sara"}));
    }
    // Notes go to those still seated, so the one who left has the answer to the call and nothing
    // more.
    EXPECT_TRUE(Notes("omid").empty());
}

TEST_F(TablesTest, TheHostLeavingClosesTheTableForEveryone) {
    const std::string id = Create("hana");
    for (const char* user : {"omid", "sara", "reza"}) Join(user, id);
    ForgetNotes();
    EXPECT_EQ(Call("hana", "leave_table", {{"table_id", id}}), json({{"success", true}, {"table_deleted", true}}));
    for (const char* user : {"omid", "sara", "reza"}) {
        const auto notes = Notes(user);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].code, 101);
        EXPECT_EQ(notes[0].content["event"], "table_closed");
        EXPECT_EQ(notes[0].content["reason"], "The host left the table.");
        // The closing note still carries the table's record, so a client can tell which table it
        // is about after it has left the list.
        EXPECT_EQ(notes[0].content["table_data"]["table_id"], id);
    }
    EXPECT_TRUE(Notes("hana").empty());
    EXPECT_EQ(Listed(), json::array());
    EXPECT_EQ(Join("nima", id)["success"], false);
    // Nobody sits at the closed table any more: each may join another at once.
    const std::string next = Create("omid");
    EXPECT_EQ(Join("sara", next)["success"], true);
}

TEST_F(TablesTest, APlayerSitsAtOneTableAtATime) {
    const std::string first = Create("hana");
    const std::string second = Create("omid");
    Join("sara", first);
    ForgetNotes();
    // sara does not leave first: the join itself moves her, and hana receives the same note 102 as
    // for an ordinary leave.
    ASSERT_EQ(Join("sara", second)["success"], true);
    const auto notes = Notes("hana");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].code, 102) << "sara left the first table on her way";
    // A host who makes a new table closes the old one.
    ForgetNotes();
    // omid hosts the second table, so making a third closes it, and sara, who sits there, gets the
    // closing note 101.
    const std::string third = Create("omid");
    EXPECT_EQ(Notes("sara").at(0).code, 101);
    const json list = Listed();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["table_id"], third);
    EXPECT_EQ(list[1]["table_id"], first);
    // sara's place at the first table is empty again, though her later table was closed under her.
    EXPECT_EQ(Slots(list[1]), std::vector<std::string>{"hana"});
}

TEST_F(TablesTest, PlayersAwayTooLongLeaveAndAnAwayHostsTableCloses) {
    config_.tables.awayCloseMs = 60000;
    const std::string id = Create("hana");
    for (const char* user : {"omid", "sara"}) Join(user, id);
    ForgetNotes();
    sessions_.online.erase("sara");
    // The first sweep after the drop is the one that notices the absence, and the 60000 ms are
    // counted from there.
    tables_->Sweep();
    clock_.Advance(59999);
    tables_->Sweep();
    EXPECT_TRUE(Notes("hana").empty()) << "a dropped connection has time to come back";
    // 59999 + 1 reaches the limit exactly, and that is already enough to leave.
    clock_.Advance(1);
    tables_->Sweep();
    EXPECT_EQ(Notes("hana").at(0).code, 102);
    ForgetNotes();

    sessions_.online.erase("hana");
    tables_->Sweep();
    clock_.Advance(30000);
    sessions_.online.insert("hana");  // back in time
    // A sweep has to see hana online to forget her first absence. Without it, 30000 before and
    // 30000 after would add up to 60000 and close the table.
    tables_->Sweep();
    sessions_.online.erase("hana");
    clock_.Advance(30000);
    // This sweep is the first to see the second absence, so its count begins here and not at the
    // moment she dropped.
    tables_->Sweep();
    EXPECT_TRUE(Notes("omid").empty()) << "the clock starts again on every absence";
    // A full 60000 after that sweep the limit is reached, and since she is the host the table
    // closes instead of losing one player.
    clock_.Advance(60000);
    tables_->Sweep();
    const auto closed = Notes("omid");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].code, 101);
    EXPECT_EQ(closed[0].content["reason"], "The host has been away too long.");
    EXPECT_EQ(Listed(), json::array());
}

TEST_F(TablesTest, TheLobbyChatIsTheTablesGroupChannelOpenToItsSeatedPlayersOnly) {
    const std::string id = Create("hana");
    auto joinChat = [&](const std::string& user) {
        try {
            // Type 3 is the group channel and the table's number is its name, which gives the
            // channel id of 3, a dot and the number used below.
            channels_.Join(Presence{user, user + "-chat", user}, ChannelJoin{3, id, false, false});
            return true;
        } catch (const ApiError&) {
            // A refused join is thrown, so the helper turns it into false.
            return false;
        }
    };
    EXPECT_TRUE(joinChat("hana"));
    EXPECT_FALSE(joinChat("omid")) << "not at the table";
    Join("omid", id);
    EXPECT_TRUE(joinChat("omid"));
    EXPECT_EQ(channels_.JoinedSockets("3." + id), 2u);
    // Leaving the table must also drop the socket that is already in the channel, not only refuse
    // later joins.
    Call("omid", "leave_table", {{"table_id", id}});
    EXPECT_EQ(channels_.JoinedSockets("3." + id), 1u) << "who leaves the table leaves its chat";
    EXPECT_FALSE(joinChat("omid"));
    // The group must be rebuilt from the restored table, since hana does not create or join
    // anything again before she enters the chat.
    Restart();
    EXPECT_TRUE(joinChat("hana")) << "the group comes back with the table";
    Call("hana", "leave_table", {{"table_id", id}});
    // Closing the table empties its channel, and even its former host cannot come back in.
    EXPECT_EQ(channels_.JoinedSockets("3." + id), 0u);
    EXPECT_FALSE(joinChat("hana"));
}

TEST_F(TablesTest, OpenTablesSurviveARestartOfTheServer) {
    const std::string id = Create("hana");
    Join("omid", id);
    // This puts omid in slot 3 with two empty slots before him, so the restart is tested with gaps
    // that a plain list of players would lose.
    Call("hana", "swap_seats", {{"table_id", id}, {"seat_a", 1}, {"seat_b", 3}});
    const json before = Listed();
    Restart();
    // The whole list is compared, so terms, seats and creation time must all come back unchanged.
    EXPECT_EQ(Listed(), before);
    EXPECT_EQ(Join("sara", id)["table_data"]["current_players"], 3);
    // The list alone would not show this: the service must also know again who sits where, or omid
    // could join twice.
    const ApiError again = Error("omid", "join_table", json({{"table_id", id}, {"username", "omid"}}).dump());
    EXPECT_EQ(again.Code(), ErrorCode::AlreadyExists) << "seats are known again";
}

}  // namespace
}  // namespace hokm::server::testing
