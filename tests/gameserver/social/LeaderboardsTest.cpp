/*
 * Tests the leaderboards named Day, Week, Month and VIP, and the UTC periods behind them. Settled
 * seats go in through RecordSettledSeat, stamped with the fixture's clock, and come back from List
 * or AroundOwner as JSON records with score, rank and expiry. Scores belong to the period their
 * time falls in, so moving the clock past a boundary shows empty boards while the old records stay
 * readable. Several tests compare an owner's own record with the full listing, since the two must
 * agree on rank.
 */
#include <regex>

#include "SocialFixture.h"
#include "gameserver/api/TimeText.h"

namespace hokm::server::test {
namespace {

// Unix ms of a UTC time written as ISO text with whole seconds.
std::int64_t At(const std::string& iso) {
    // Zeroed first because strptime fills in only the fields it parses.
    std::tm parts{};
    strptime(iso.c_str(), "%Y-%m-%dT%H:%M:%SZ", &parts);
    // timegm reads the fields as UTC, so the result does not depend on the time zone of the
    // machine running the tests, as it would with mktime.
    return static_cast<std::int64_t>(timegm(&parts)) * 1000;
}

struct PeriodCase {
    PeriodKind kind;
    const char* moment;
    // Added to the moment, which has whole seconds only. With 999 the case tests the last
    // millisecond of a day.
    std::int64_t extraMs;
    const char* start;
    // The end is exclusive: 2026-12-24T00:00:00Z ends the day of the 23rd and already belongs to
    // the 24th.
    const char* end;
};

TEST(LeaderboardPeriodTest, DaysWeeksFromSaturdayAndCalendarMonthsInUtc) {
    // Weeks start on Saturday. 1970-01-01 was a Thursday, so its week starts at a negative time,
    // where division that rounds towards zero would pick the wrong week. The months cover the turn
    // of a year, the leap year 2028, and 2100, which is not a leap year although it divides by 4.
    const std::vector<PeriodCase> cases = {
        {PeriodKind::Day, "2026-12-23T07:14:01Z", 0, "2026-12-23T00:00:00Z", "2026-12-24T00:00:00Z"},
        {PeriodKind::Day, "2026-12-23T23:59:59Z", 999, "2026-12-23T00:00:00Z", "2026-12-24T00:00:00Z"},
        {PeriodKind::Day, "2026-12-24T00:00:00Z", 0, "2026-12-24T00:00:00Z", "2026-12-25T00:00:00Z"},
        {PeriodKind::Week, "2026-12-23T07:14:01Z", 0, "2026-12-19T00:00:00Z", "2026-12-26T00:00:00Z"},  // Wednesday
        {PeriodKind::Week, "2026-12-25T23:59:59Z", 0, "2026-12-19T00:00:00Z", "2026-12-26T00:00:00Z"},  // Friday
        {PeriodKind::Week, "2026-12-26T00:00:00Z", 0, "2026-12-26T00:00:00Z", "2027-01-02T00:00:00Z"},  // Saturday
        {PeriodKind::Week, "1970-01-01T00:00:00Z", 0, "1969-12-27T00:00:00Z", "1970-01-03T00:00:00Z"},
        {PeriodKind::Month, "2026-12-31T23:59:59Z", 0, "2026-12-01T00:00:00Z", "2027-01-01T00:00:00Z"},
        {PeriodKind::Month, "2027-01-01T00:00:00Z", 0, "2027-01-01T00:00:00Z", "2027-02-01T00:00:00Z"},
        {PeriodKind::Month, "2028-02-29T12:00:00Z", 0, "2028-02-01T00:00:00Z", "2028-03-01T00:00:00Z"},
        {PeriodKind::Month, "2100-02-28T12:00:00Z", 0, "2100-02-01T00:00:00Z", "2100-03-01T00:00:00Z"},
    };
    for (const auto& c : cases) {
        const auto period = LeaderboardPeriod::At(c.kind, At(c.moment) + c.extraMs);
        EXPECT_EQ(IsoSeconds(period.Start()), c.start) << c.moment;
        EXPECT_EQ(IsoSeconds(period.End()), c.end) << c.moment;
    }
}

class LeaderboardsTest : public SocialFixture {
protected:
    // Plays one seat's result at the current clock time. Trophies are a change that may be
    // negative, and stake 0 stands for an unstaked match.
    void Settle(const std::string& name, bool won, std::int64_t trophies, bool vip = false, int stake = 1) {
        leaderboards_.RecordSettledSeat({Id(name), stake, won, trophies, vip, clock_.NowMs()});
    }
    Json Read(const std::string& board, const std::string& owner = "", int limit = 50, const std::string& cursor = "") {
        // The listing comes back whether or not an owner is given; an owner only adds
        // owner_records. The final 0 asks for the period the clock is in now.
        return leaderboards_.List(board, owner.empty() ? std::vector<std::string>{} : std::vector<std::string>{Id(owner)},
                                  limit, cursor, 0);
    }
    // "name:score:rank" for each listed record.
    static std::vector<std::string> Rows(const Json& records) {
        std::vector<std::string> rows;
        // Score and rank are sent as strings, so they are read as strings here; num_score is a
        // plain number.
        for (const auto& r : records)
            rows.push_back(r["username"].get<std::string>() + ":" + r["score"].get<std::string>() + ":" +
                           r["rank"].get<std::string>());
        return rows;
    }
};

TEST_F(LeaderboardsTest, EachBoardCountsItsOwnPartOfASettledSeat) {
    Settle("alice", true, 10);                     // a win at a stake
    Settle("bob", false, 1);                       // a loss still moves the trophies
    Settle("carol", true, 20, true);               // a VIP's win
    Settle("dave", true, 40, false, /*stake=*/0);  // an unstaked match counts nowhere
    leaderboards_.RecordSettledSeat({"ai_2", 1, true, 10, false, clock_.NowMs()});  // computer players are not ranked
    // Day counts wins, so carol's 20 trophies give her 1 like alice, and bob's loss does not list
    // him at all.
    EXPECT_EQ(Rows(Read("Day")["records"]), (std::vector<std::string>{"alice:1:1", "carol:1:2"}));
    EXPECT_EQ(Rows(Read("Week")["records"]), (std::vector<std::string>{"carol:20:1", "alice:10:2", "bob:1:3"}));
    EXPECT_EQ(Rows(Read("Month")["records"]), (std::vector<std::string>{"carol:20:1", "alice:10:2", "bob:1:3"}));
    // Only the seat marked VIP counts here, and by its trophies rather than by wins.
    EXPECT_EQ(Rows(Read("VIP")["records"]), (std::vector<std::string>{"carol:20:1"}));

    Settle("alice", true, 15);
    Settle("bob", false, -5);  // a trophy loss takes the score to zero, not below
    const Json month = Read("Month", "alice");
    // Alice has 10 + 15 = 25. Bob has 1 - 5, held at 0, and stays on the board with that score.
    EXPECT_EQ(Rows(month["records"]), (std::vector<std::string>{"alice:25:1", "carol:20:2", "bob:0:3"}));
    // Counts the two results behind alice's score, not her trophies.
    EXPECT_EQ(month["records"][0]["num_score"], 2);
    EXPECT_EQ(Rows(Read("Day")["records"]), (std::vector<std::string>{"alice:2:1", "carol:1:2"}));
}

TEST_F(LeaderboardsTest, RecordsCarryRankOwnRecordAndThePeriodsExpiry) {
    Settle("alice", true, 10);
    Settle("bob", true, 30);
    const Json read = Read("Month", "alice");
    ASSERT_EQ(read["owner_records"].size(), 1u);
    const Json& own = read["owner_records"][0];
    EXPECT_EQ(own["owner_id"], Id("alice"));
    // Bob's 30 is ahead of her 10. Her own record has the same shape as a listed one, rank
    // included.
    EXPECT_EQ(own["rank"], "2");
    EXPECT_EQ(own["score"], "10");
    EXPECT_EQ(own["leaderboard_id"], "Month");
    EXPECT_EQ(read["rank_count"], "2");
    for (const auto& r : read["records"]) {
        // A record expires when its period ends, so a December score expires at the first moment
        // of January.
        EXPECT_EQ(r["expiry_time"], "2027-01-01T00:00:00Z");
        EXPECT_TRUE(std::regex_match(r["expiry_time"].get<std::string>(),
                                     std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z)")));
    }
    EXPECT_EQ(Read("Day")["records"][0]["expiry_time"], "2026-12-24T00:00:00Z");
    EXPECT_EQ(Read("Week")["records"][0]["expiry_time"], "2026-12-26T00:00:00Z");
    // A player who has not played this period has no own record.
    EXPECT_TRUE(Read("Month", "carol")["owner_records"].empty());
}

TEST_F(LeaderboardsTest, EqualScoresRankByWhoGotThereFirst) {
    Settle("carol", true, 10);
    clock_.Advance(1000);
    Settle("alice", true, 10);
    clock_.Advance(1000);
    Settle("bob", true, 5);
    clock_.Advance(1000);
    // Bob reaches 10 only now, three seconds after carol and two after alice, so he ranks third
    // although his first 5 came earlier.
    Settle("bob", true, 5);
    // If a result of 0 renewed the time of her score, carol would drop behind alice.
    Settle("carol", false, 0);  // no change of score: carol keeps her place
    EXPECT_EQ(Rows(Read("Month")["records"]), (std::vector<std::string>{"carol:10:1", "alice:10:2", "bob:10:3"}));
    for (const auto& [name, rank] : std::vector<std::pair<std::string, std::string>>{{"carol", "1"}, {"alice", "2"}, {"bob", "3"}})
        EXPECT_EQ(Read("Month", name)["owner_records"][0]["rank"], rank) << name;
}

TEST_F(LeaderboardsTest, OwnRanksAndTheCountFollowEveryChangeOfARecord) {
    // Each own rank must equal the owner's place in the full listing, whatever changed the scores.
    auto expectConsistent = [&](const char* step) {
        SCOPED_TRACE(step);
        const Json all = Read("Month");
        EXPECT_EQ(all["rank_count"], std::to_string(all["records"].size()));
        for (std::size_t i = 0; i < all["records"].size(); ++i) {
            const std::string owner = all["records"][i]["owner_id"];
            // A limit of 1 keeps most owners off the listed page, so their rank has to be right
            // without being read from that page.
            const Json own = leaderboards_.List("Month", {owner}, 1, "", 0)["owner_records"];
            ASSERT_EQ(own.size(), 1u);
            EXPECT_EQ(own[0]["rank"], std::to_string(i + 1)) << owner;
        }
    };
    Settle("alice", true, 10);
    Settle("bob", true, 10);
    Settle("carol", true, 30);
    Settle("dave", false, 5);
    expectConsistent("first scores");
    // Dave goes from 5 to 30 and carol from 30 to 0, which leaves dave, alice, bob, carol. This
    // moves records past each other in both directions and past a tie.
    Settle("dave", true, 25);    // up past others
    Settle("carol", false, -40);  // down to zero
    Settle("carol", false, -1);   // already at zero: no change
    expectConsistent("rescored");
    // Alice stood second, so bob and carol must each move up a place and the count must fall to 3.
    accounts_.DeleteAccount(Id("alice"));
    expectConsistent("an owner deleted");
    EXPECT_EQ(Read("Month")["rank_count"], "3");
}

TEST_F(LeaderboardsTest, TopPagesAndTheWindowAroundAnOwner) {
    int score = 100;
    // The score drops before each call, giving 90, 80, 70 and 60, so the order of names is also
    // the order of ranks.
    for (const char* name : {"alice", "bob", "carol", "dave"}) Settle(name, true, score -= 10);
    const Json first = Read("Month", "", 2);
    EXPECT_EQ(Rows(first["records"]), (std::vector<std::string>{"alice:90:1", "bob:80:2"}));
    ASSERT_TRUE(first.contains("next_cursor"));
    EXPECT_FALSE(first.contains("prev_cursor"));
    const Json second = Read("Month", "", 2, first["next_cursor"]);
    EXPECT_EQ(Rows(second["records"]), (std::vector<std::string>{"carol:70:3", "dave:60:4"}));
    EXPECT_FALSE(second.contains("next_cursor"));
    // The second page starts after two records and the limit is two, so the page before it starts
    // at 0.
    EXPECT_EQ(second["prev_cursor"], "0");

    EXPECT_EQ(Rows(leaderboards_.AroundOwner("Month", Id("carol"), 3, 0)["records"]),
              (std::vector<std::string>{"bob:80:2", "carol:70:3", "dave:60:4"}));
    // Dave is last, so the window slides up to stay three records long instead of being cut short.
    // For alice, in first place, it slides down in the same way.
    EXPECT_EQ(Rows(leaderboards_.AroundOwner("Month", Id("dave"), 3, 0)["records"]),
              (std::vector<std::string>{"bob:80:2", "carol:70:3", "dave:60:4"}));
    EXPECT_EQ(Rows(leaderboards_.AroundOwner("Month", Id("alice"), 2, 0)["records"]),
              (std::vector<std::string>{"alice:90:1", "bob:80:2"}));
    // An owner without a record gives an empty window, not an error.
    EXPECT_TRUE(leaderboards_.AroundOwner("Day", "id-nobody", 5, 0)["records"].empty());
}

TEST_F(LeaderboardsTest, PeriodsRollOverOnTheServersClock) {
    // Moves the clock by the difference, to the last second of the year.
    clock_.Advance(At("2026-12-31T23:59:59Z") - clock_.NowMs());
    Settle("alice", true, 10);
    EXPECT_EQ(Rows(Read("Day", "alice")["owner_records"]), std::vector<std::string>{"alice:1:1"});

    clock_.Advance(2000);  // 2027-01-01T00:00:01Z: a new day and a new month; the week runs on to Saturday
    const Json day = Read("Day", "alice");
    EXPECT_TRUE(day["records"].empty());
    EXPECT_TRUE(day["owner_records"].empty());
    EXPECT_TRUE(Read("Month")["records"].empty());
    // 2026-12-31 is a Thursday, in the week from 26 December to 2 January, so the weekly score
    // outlives both the day and the month.
    EXPECT_EQ(Rows(Read("Week")["records"]), std::vector<std::string>{"alice:10:1"});

    Settle("bob", true, 20);
    EXPECT_EQ(Read("Day")["records"][0]["expiry_time"], "2027-01-02T00:00:00Z");
    EXPECT_EQ(Read("Month")["records"][0]["expiry_time"], "2027-02-01T00:00:00Z");
    // The past period can still be read by a moment inside it.
    const Json december = leaderboards_.List("Month", {}, 10, "", At("2026-12-31T12:00:00Z") / 1000);
    // Bob's January score must not appear here: reading a past period shows just the scores
    // recorded in it.
    EXPECT_EQ(Rows(december["records"]), std::vector<std::string>{"alice:10:1"});
    EXPECT_EQ(december["records"][0]["expiry_time"], "2027-01-01T00:00:00Z");
}

TEST_F(LeaderboardsTest, UnknownBoardsAndBadReadsAreRefused) {
    // Board names are case-sensitive, so "day" is an unknown board.
    EXPECT_FALSE(Leaderboards::Exists("day"));
    EXPECT_TRUE(Leaderboards::Exists("VIP"));
    EXPECT_EQ(ErrorOf([&] { Read("day"); }), ErrorCode::NotFound);
    EXPECT_EQ(ErrorOf([&] { Read("Month", "", 0); }), ErrorCode::InvalidArgument);
    EXPECT_EQ(ErrorOf([&] { Read("Month", "", 101); }), ErrorCode::InvalidArgument);
    EXPECT_EQ(ErrorOf([&] { Read("Month", "", 10, "-1"); }), ErrorCode::InvalidArgument);
    // The list of owners is limited as well: 101 ids are refused even though the limit of 10
    // records is fine.
    EXPECT_EQ(ErrorOf([&] { leaderboards_.List("Month", std::vector<std::string>(101, "x"), 10, "", 0); }),
              ErrorCode::InvalidArgument);
}

}  // namespace
}  // namespace hokm::server::test
