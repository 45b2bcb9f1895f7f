/*
 * Checks which tickets the matchmaker puts together, and when. Tickets are read from the JSON a
 * client would send, then given a user, a session and a time by hand. Process takes the current
 * time as an argument, so a test can stand exactly on either side of a waiting limit.
 */
#include <gtest/gtest.h>

#include "gameserver/match/Matchmaker.h"

namespace hokm::server {
namespace {

using nlohmann::json;

// ReadTicket covers the client's part; the ticket id, presence and time are filled in afterwards.
// The tests rely on the forms made here: user "a" has ticket "t-a" and session "a-s".
MatchmakerTicket Make(const std::string& user, const std::string& query, json strings, json numbers, int min = 2,
                      int max = 4, std::int64_t at = 0) {
    std::string error;
    auto t = Matchmaker::ReadTicket({{"query", query},
                                     {"min_count", min},
                                     {"max_count", max},
                                     {"string_properties", strings},
                                     {"numeric_properties", numbers}},
                                    error);
    EXPECT_TRUE(t) << error;
    t->ticket = "t-" + user;
    t->presence = Presence{user, user + "-s", user};
    t->addedMs = at;
    return *t;
}

// Query and property carry the same stake, so two of these accept each other exactly when their
// stakes are equal.
MatchmakerTicket Hokm(const std::string& user, int stake, std::int64_t at = 0) {
    return Make(user, "+properties.mode:hokm +properties.open:" + std::to_string(stake), {{"mode", "hokm"}},
                {{"open", stake}}, 2, 4, at);
}

TEST(MatchmakerQuery, RequiredExcludedAndOptionalTerms) {
    json strings = {{"mode", "hokm"}};
    json numbers = {{"open", 2}};
    struct Case {
        const char* query;
        bool matches;
    };
    // A plus term must hold and a minus term must not, while an unsigned term excludes nobody:
    // properties.mode:other still accepts hokm. Numbers are compared with the text of the term,
    // and quotes around a value are dropped.
    for (const Case& c : {Case{"+properties.mode:hokm +properties.open:2", true}, Case{"+properties.open:3", false},
                          Case{"-properties.open:2", false}, Case{"-properties.mode:other", true},
                          Case{"properties.mode:other", true}, Case{"*", true}, Case{"", true},
                          Case{"+properties.missing:1", false}, Case{"+properties.mode:\"hokm\"", true}}) {
        auto q = MatchmakerQuery::Parse(c.query);
        ASSERT_TRUE(q) << c.query;
        EXPECT_EQ(q->Matches(strings, numbers), c.matches) << c.query;
    }
    // Parse refuses a malformed term outright, so it cannot pass for a query that happens to match
    // nobody.
    for (const char* bad : {"mode:hokm", "+properties.mode", "+properties.:x", "+properties.mode:"}) {
        EXPECT_FALSE(MatchmakerQuery::Parse(bad)) << bad;
    }
}

TEST(Matchmaker, FullGroupsFormAtOnceAndTheRestWaits) {
    Matchmaker mm(1000);
    // Nine tickets make u0 to u3 and u4 to u7, oldest first, and u8 is left waiting.
    for (int i = 0; i < 9; ++i) mm.Add(Hokm("u" + std::to_string(i), 1));
    auto groups = mm.Process(0);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].size(), 4u);
    EXPECT_EQ(groups[0][0].presence.userId, "u0");
    EXPECT_EQ(mm.Waiting(), 1u);
}

TEST(Matchmaker, SmallerGroupsFormOnlyAfterTheWaitAndOnlyWithMatchingStakes) {
    Matchmaker mm(1000);
    mm.Add(Hokm("a", 2, 0));
    mm.Add(Hokm("b", 3, 100));
    mm.Add(Hokm("c", 2, 200));
    // The wait counts from the oldest ticket: at 1000 "a" has waited its full 1000 ms and takes
    // "c" along, though "c" has waited just 800. "b" has another stake and stays behind.
    EXPECT_TRUE(mm.Process(999).empty());
    auto groups = mm.Process(1000);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].size(), 2u);
    EXPECT_EQ(groups[0][0].presence.userId, "a");
    EXPECT_EQ(groups[0][1].presence.userId, "c");
    EXPECT_TRUE(mm.Process(100000).empty()) << "a lone ticket never makes a match";
}

TEST(Matchmaker, BothQueriesMustAccept) {
    // With a wait of 0 a pair can form on the first pass. The query of "eu" accepts "picky", but
    // "picky" excludes its region, so "picky" goes with "asia", where both sides agree.
    Matchmaker mm(0);
    mm.Add(Make("picky", "+properties.open:2 -properties.region:eu", {{"region", "asia"}}, {{"open", 2}}));
    mm.Add(Make("eu", "+properties.open:2", {{"region", "eu"}}, {{"open", 2}}));
    mm.Add(Make("asia", "+properties.region:asia", {{"region", "asia"}}, {{"open", 2}}));
    auto groups = mm.Process(0);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0][0].presence.userId, "picky");
    EXPECT_EQ(groups[0][1].presence.userId, "asia");
}

TEST(Matchmaker, OneTicketPerUserAndOnlyItsSessionRemovesIt) {
    Matchmaker mm(0);
    mm.Add(Hokm("a", 1));
    // The second ticket replaces the first, even with a different stake.
    mm.Add(Hokm("a", 2));
    EXPECT_EQ(mm.Waiting(), 1u);
    // The ticket id is right but the session is not, so the ticket stays.
    EXPECT_FALSE(mm.Remove("someone-else", "t-a"));
    EXPECT_TRUE(mm.Remove("a-s", "t-a"));
    EXPECT_EQ(mm.Waiting(), 0u);
}

}  // namespace
}  // namespace hokm::server
