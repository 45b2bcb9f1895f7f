// Runs the real hokm-sim binary: its flags, its summary and its trace.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A negative exitCode means the command ended without an exit status, for example by a signal, so
// it can't be mistaken for a code from 0 to 255.
struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that can't be opened reads as an empty string, so the caller's own checks on the text
// have to catch it.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SimCli : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        // The process id and the test's name keep tests that run in parallel out of each other's
        // files.
        dir = fs::temp_directory_path() /
              ("hokm-sim-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Goes through the shell and waits for the command to end, then reads back the two files that
    // took its output. A second call in the same test overwrites both, so earlier output survives
    // only in the Result already returned.
    Result Run(const std::vector<std::string>& args) {
        std::string command = "'" HOKM_SIM_PATH "'";
        // Single quotes stop the shell from splitting or expanding an argument, so an argument
        // must not hold a single quote itself.
        for (const auto& a : args) command += " '" + a + "'";
        command += " >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
        int status = std::system(command.c_str());
        Result r;
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512, and the macro takes the 2 out of it.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(dir / "out");
        r.err = Slurp(dir / "err");
        return r;
    }
};

TEST_F(SimCli, RejectsUnknownAndMalformedFlags) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // The rows cover unknown names, missing values, values given to a plain switch, and numbers
    // that are malformed or out of range. The 23-digit seed is too large for 64 bits, and 'Hard'
    // shows that level names are case-sensitive.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"games"}, "unknown option 'games'"},
        {{"--games"}, "'--games' needs a value"},
        {{"--games", "abc"}, "--games needs a whole number"},
        {{"--games", "0"}, "--games needs a whole number"},
        {{"--games", "-3"}, "--games needs a whole number"},
        {{"--games=12x"}, "got '12x'"},
        {{"--rounds", "0"}, "--rounds needs a whole number from 1 to 1000"},
        {{"--rounds", "1001"}, "--rounds needs"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "99999999999999999999999"}, "--seed needs"},
        {{"--narrate=yes"}, "'--narrate' takes no value"},
        {{"--trace"}, "'--trace' needs a value"},
        {{"--trace="}, "--trace needs a file name"},
        {{"--team-a", "medium"}, "--team-a needs easy, normal or hard, got 'medium'"},
        {{"--team-b=Hard"}, "--team-b needs easy, normal or hard, got 'Hard'"},
        {{"--team-b"}, "'--team-b' needs a value"},
    };
    for (const auto& c : cases) {
        Result r = Run(c.args);
        // Exit code 2 marks a bad command line; a failure while carrying out a valid one gives 1,
        // as the trace file test expects.
        EXPECT_EQ(r.exitCode, 2) << c.args[0];
        EXPECT_NE(r.err.find("hokm-sim: "), std::string::npos) << c.args[0];
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage: hokm-sim"), std::string::npos);
        EXPECT_TRUE(r.out.empty()) << "nothing was played";
    }
}

TEST_F(SimCli, UnwritableTraceFileFailsClearly) {
    // The directory "missing" is never created, so opening the file fails whatever rights the test
    // user has.
    Result r = Run({"--games", "1", "--trace", (dir / "missing" / "trace.jsonl").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot write the trace file"), std::string::npos) << r.err;
}

TEST_F(SimCli, SummaryEndsWithTheFiguresLine) {
    Result r = Run({"--games", "50", "--rounds", "3", "--seed", "5"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The search for the newline starts at size - 2 to step over the one that ends the output. For
    // "a\nb\n" it starts at 2, finds the newline at 1 and leaves "b\n". With a single line rfind
    // gives npos, and npos + 1 wraps to 0, which keeps the whole text.
    std::string last = r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(last, m,
                                 std::regex("games=50 rounds=(\\d+) tricks=(\\d+) games_per_s=\\d+ tricks_per_s=\\d+ "
                                            "rss_mb=[0-9.]+\n")))
        << last;
    int rounds = std::stoi(m[1]);
    int tricks = std::stoi(m[2]);
    // Each of the 50 games has at least one round.
    EXPECT_GE(rounds, 50);
    // A round stops when a team has 7 tricks, so it takes 7 at least and 13 at most, when the
    // other team has 6.
    EXPECT_GE(tricks, 7 * rounds);
    EXPECT_LE(tricks, 13 * rounds);
    for (const char* line : {"games/s:", "round wins: team1=", "game wins: team1=", "sweeps: 2-point="}) {
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    }
}

// Two levels against each other: team A's win rate with Wilson's 95 %
// interval and each team's decision time, on the last line; a seed repeats
// the games.
TEST_F(SimCli, AMatchUpOfLevelsEndsWithTeamAsWinRateAndTheDecisionTimes) {
    const std::vector<std::string> args = {"--games", "8", "--rounds", "1", "--seed", "5", "--team-a", "hard",
                                           "--team-b", "easy"};
    Result r = Run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string last = r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(last, m,
                                 std::regex("games=8 team_a=hard team_b=easy team_a_win_rate=([0-9.]+) "
                                            "ci95=([0-9.]+)\\.\\.([0-9.]+) decision_ms_p99_a=([0-9.]+) "
                                            "decision_ms_p99_b=([0-9.]+)\n")))
        << last;
    const double rate = std::stod(m[1]), low = std::stod(m[2]), high = std::stod(m[3]);
    EXPECT_LE(low, rate);
    EXPECT_LE(rate, high);
    // Wilson's lower bound is 0 when there are no wins, so this also requires that team A won at
    // least one of the eight games with this seed.
    EXPECT_GT(low, 0.0);
    EXPECT_LE(high, 1.0);
    EXPECT_GE(std::stod(m[4]), 0.0);
    EXPECT_GE(std::stod(m[5]), 0.0);
    std::smatch wins;
    ASSERT_TRUE(std::regex_search(r.out, wins, std::regex("game wins: team1=(\\d+)")));
    // Ties the printed rate to the summary's own count: 5 wins would have to print as 0.625.
    // Eighths need up to three decimals, so printing fewer would break the equality for odd
    // counts.
    EXPECT_DOUBLE_EQ(rate, std::stoi(wins[1]) / 8.0);
    EXPECT_NE(r.out.find("games=8 rounds="), std::string::npos) << "the figures line still comes before it";

    Result again = Run(args);
    std::smatch repeated;
    ASSERT_TRUE(std::regex_search(again.out, repeated, std::regex("team_a_win_rate=([0-9.]+) ci95=([0-9.]+)")));
    // Compares the win rate alone. The decision times are measured, so they differ from run to run
    // even with the same seed.
    EXPECT_EQ(repeated[1], m[1]);
}

TEST_F(SimCli, NarratesOneGame) {
    Result r = Run({"--games", "1", "--narrate", "--seed", "3"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* text : {"the hakem is", "Hokm: ", "plays the", "takes it", "wins the round", "Game over: team"}) {
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
    }
}

// The round target counts game points, as the game's own target does: a
// game to one point is one round, and a sweep in it ends the game at 2 or 3.
TEST_F(SimCli, TheRoundTargetCountsGamePoints) {
    Result help = Run({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--rounds R    game points a team must reach"), std::string::npos) << help.out;
    EXPECT_NE(Run({"--games", "1", "--rounds", "1", "--narrate", "--seed", "3"}).out.find("A game of Hokm to 1 point."),
              std::string::npos);

    const std::string path = (dir / "one-point.jsonl").string();
    // Many short games make it likely that some end on a sweep, which the last check needs; the
    // fixed seed then makes the outcome repeatable.
    ASSERT_EQ(Run({"--games", "400", "--rounds", "1", "--seed", "11", "--trace", path}).exitCode, 0);
    std::istringstream lines(Slurp(path));
    std::string line;
    int roundsInGame = 0, games = 0, lastPoints = 0;
    std::set<int> finalScores;
    while (std::getline(lines, line)) {
        const json e = json::parse(line);
        // The trace holds all games one after the other, so the round count starts again with each
        // game.
        if (e.at("ev") == "start") roundsInGame = 0;
        if (e.at("ev") == "round") {
            ++roundsInGame;
            lastPoints = e.at("points");
        }
        if (e.at("ev") == "game") {
            ++games;
            EXPECT_EQ(roundsInGame, 1) << "one round reaches one point";
            // With a target of one point the loser still has 0, so the higher score is what the
            // single round paid.
            const int winner = std::max(e.at("score1").get<int>(), e.at("score2").get<int>());
            EXPECT_EQ(winner, lastPoints) << "the final score is that round's points";
            finalScores.insert(winner);
        }
    }
    EXPECT_EQ(games, 400);
    // A plain win ends at 1 and a sweep at 2 or 3; a second distinct value shows that the score
    // isn't cut off at the target.
    EXPECT_GT(finalScores.size(), 1u) << "some games end on a sweep, past the target";
}

// Checks one game's events against the rules as the trace states them.
class TraceChecker {
public:
    explicit TraceChecker(int rounds) : rounds_(rounds) {}

    void Event(const json& e) {
        const std::string ev = e.at("ev");
        if (ev == "start") {
            EXPECT_EQ(e.at("rounds"), rounds_);
            Expect("start");
            next_ = "deal";
            score_[0] = score_[1] = 0;
        } else if (ev == "deal") {
            Expect("deal");
            Deal(e);
            next_ = "hokm";
        } else if (ev == "hokm") {
            Expect("hokm");
            EXPECT_TRUE(std::set<std::string>({"Clubs", "Diamonds", "Spades", "Hearts"}).count(e.at("suit")));
            next_ = "play";
            // The hakem leads the first trick; after that, the winner of each trick leads the
            // next.
            toPlay_ = hakem_;
        } else if (ev == "play") {
            Expect("play");
            Play(e);
        } else if (ev == "trick") {
            Expect("trick");
            EXPECT_EQ(trickCards_, 4);
            int winner = e.at("winner");
            // Partners sit opposite each other: seats 0 and 2 count for team 1 at index 0, seats 1
            // and 3 for team 2 at index 1.
            ++tricks_[winner % 2];
            EXPECT_EQ(e.at("t1"), tricks_[0]);
            EXPECT_EQ(e.at("t2"), tricks_[1]);
            trickCards_ = 0;
            toPlay_ = winner;
            // The seventh trick decides the round, so it ends there even with cards still in hand.
            next_ = (tricks_[0] == 7 || tricks_[1] == 7) ? "round" : "play";
        } else if (ev == "round") {
            Expect("round");
            Round(e);
        } else if (ev == "game") {
            Expect("game");
            EXPECT_EQ(e.at("score1"), score_[0]);
            EXPECT_EQ(e.at("score2"), score_[1]);
            // Reaching the target is enough; a sweep in the last round may carry the score past
            // it.
            EXPECT_GE(std::max(score_[0], score_[1]), rounds_);
            next_ = "start";
            ++games;
        } else {
            ADD_FAILURE() << "unknown event " << ev;
        }
    }

    int games = 0;

private:
    // Must run before the caller changes next_, since it compares with the event the previous one
    // left there.
    void Expect(const std::string& ev) { EXPECT_EQ(ev, next_) << "event order"; }

    // Checks that the deck has 52 distinct cards and that the hands follow from it, then resets
    // the state of the round. A failed ASSERT leaves only this method; Event still moves on to
    // hokm.
    void Deal(const json& e) {
        hakem_ = e.at("hakem");
        const auto& deck = e.at("deck");
        ASSERT_EQ(deck.size(), 52u);
        EXPECT_EQ(std::set<std::string>(deck.begin(), deck.end()).size(), 52u);
        const auto& hands = e.at("hands");
        ASSERT_EQ(hands.size(), 4u);
        for (int seat = 0; seat < 4; ++seat) {
            ASSERT_EQ(hands[seat].size(), 13u);
            // Five to each seat from seat 0, then two passes of four.
            for (int i = 0; i < 13; ++i) {
                // Positions 0 to 19 are the packets of five, 20 to 35 the first fours and 36 to 51
                // the second. Seat 2's card 6 is at 20 + 8 + 1 = 29, and seat 3's card 12 at 36 +
                // 12 + 3 = 51, the last of the deck.
                int at = i < 5 ? seat * 5 + i : i < 9 ? 20 + seat * 4 + (i - 5) : 36 + seat * 4 + (i - 9);
                EXPECT_EQ(hands[seat][i], deck[at]) << "seat " << seat << " card " << i;
            }
            hand_[seat] = std::set<std::string>(hands[seat].begin(), hands[seat].end());
        }
        tricks_[0] = tricks_[1] = 0;
        trickCards_ = 0;
        // Within a game, the hakem must be the one the previous round named. The first deal of a
        // game has no such round, so its hakem is accepted as given.
        if (hasLastHakem_) {
            EXPECT_EQ(hakem_, lastNextHakem_);
        }
    }

    void Play(const json& e) {
        int seat = e.at("seat");
        std::string card = e.at("card");
        EXPECT_EQ(seat, toPlay_) << "turn order";
        // erase returns 1 only while the card is still in that hand, so this catches both a card
        // the seat was never dealt and one it plays twice.
        EXPECT_EQ(hand_[seat].erase(card), 1u) << card << " held by seat " << seat;
        toPlay_ = (seat + 1) % 4;
        // After the fourth card a trick event is due, and handling that event sets the count back
        // to 0.
        if (++trickCards_ == 4) next_ = "trick";
    }

    // Runs before the next deal clears tricks_, so the counts are still those of the finished
    // round.
    void Round(const json& e) {
        EXPECT_EQ(e.at("t1"), tricks_[0]);
        EXPECT_EQ(e.at("t2"), tricks_[1]);
        int winner = e.at("winner");
        int loserTricks = winner == 1 ? tricks_[1] : tricks_[0];
        int points = e.at("points");
        // One point goes with a round in which the losers took a trick, such as 7 to 2; 7 to 0
        // must pay 2 or 3.
        EXPECT_EQ(points == 1, loserTricks > 0);
        EXPECT_TRUE(points >= 1 && points <= 3);
        // The trace numbers teams from 1, while the array starts at 0.
        score_[winner - 1] += points;
        EXPECT_EQ(e.at("score1"), score_[0]);
        EXPECT_EQ(e.at("score2"), score_[1]);
        lastNextHakem_ = e.at("nextHakem");
        hasLastHakem_ = true;
        next_ = std::max(score_[0], score_[1]) >= rounds_ ? "game" : "deal";
        // The next game may start with a different hakem, so the link between rounds is dropped
        // here.
        if (next_ == "game") hasLastHakem_ = false;
    }

    int rounds_;
    std::string next_ = "start";
    int hakem_ = 0;
    int toPlay_ = 0;
    int tricks_[2] = {0, 0};
    int trickCards_ = 0;
    int score_[2] = {0, 0};
    int lastNextHakem_ = 0;
    bool hasLastHakem_ = false;
    std::set<std::string> hand_[4];
};

TEST_F(SimCli, SeededTraceIsReproducibleAndFollowsTheRules) {
    const std::string a = (dir / "a.jsonl").string();
    const std::string b = (dir / "b.jsonl").string();
    const std::string c = (dir / "c.jsonl").string();
    // Two runs with one seed must match byte for byte, and a third with another seed must differ,
    // which shows that the seed is really used.
    ASSERT_EQ(Run({"--games", "20", "--rounds", "3", "--seed", "42", "--trace", a}).exitCode, 0);
    ASSERT_EQ(Run({"--games", "20", "--rounds", "3", "--seed", "42", "--trace", b}).exitCode, 0);
    ASSERT_EQ(Run({"--games", "20", "--rounds", "3", "--seed", "43", "--trace", c}).exitCode, 0);
    const std::string trace = Slurp(a);
    EXPECT_EQ(trace, Slurp(b));
    EXPECT_NE(trace, Slurp(c));

    TraceChecker checker(3);
    std::istringstream lines(trace);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        json e = json::parse(line);  // throws, failing the test, on a malformed line
        ASSERT_TRUE(e.is_object());
        checker.Event(e);
        ++count;
    }
    EXPECT_EQ(checker.games, 20);
    // A round logs at least a deal, a hokm and seven tricks of four plays plus a trick event, 2 +
    // 7 * 5 = 37 lines. Three such rounds in each of 20 games make 2220. A sweep can shorten a
    // game, so this is no strict minimum and rests on the fixed seed.
    EXPECT_GT(count, 20 * 3 * (2 + 7 * 5));
}

}  // namespace

// Pins exact output for fixed arguments, so a change in how the commitment, the hakem or the card
// order is derived fails here.
TEST_F(SimCli, VerifyDealPrintsTheRoundFromItsSeed) {
    const std::string seed = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
    Result r = Run({"--verify-deal", seed, "5f0c6a2e-8d1b-4c3a-9e7f-1a2b3c4d5e6f", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("commitment 2aef9b478bf20ce54a5d9afd29e1d65de8140781e895bbdb9cc21964afac84f7\n"), std::string::npos);
    EXPECT_NE(r.out.find("hakem place 2"), std::string::npos);
    EXPECT_NE(r.out.find("place 2 H8 H3 HJ H6 SA H5 CA C9 C7 DA C6 HQ H7\n"), std::string::npos) << r.out;

    // Round 2 is given its hakem with --hakem; the same round without it is among the refused
    // calls below.
    Result later = Run({"--verify-deal", seed, "m", "2", "--hakem", "4"});
    ASSERT_EQ(later.exitCode, 0) << later.err;
    EXPECT_NE(later.out.find("deck H6 HK H10 CJ S9 "), std::string::npos) << later.out;

    // The refused calls are a seed that is too short, a second round without a hakem, a missing
    // round number, and --hakem on its own.
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--verify-deal", "00", "m", "1"},
                                                                 {"--verify-deal", seed, "m", "2"},
                                                                 {"--verify-deal", seed, "m"},
                                                                 {"--hakem", "2"}}) {
        Result refused = Run(bad);
        EXPECT_EQ(refused.exitCode, 2) << bad[0] << " " << bad.size();
        EXPECT_FALSE(refused.err.empty());
    }
}
