/*
 * Plays whole matches with the AI strategy, records them, and checks that ReplayMatch rebuilds the
 * same tricks and scores from the record alone. PlayMatch drives a RoundEngine from seeded deals
 * and returns the record together with the winners and scores it saw, which serve as the expected
 * values. The other tests start from such a record: they send it through its JSON text, break it
 * in one place, or cut it short. Seats count from 0 in the engine and places from 1 in the record,
 * so the code converts between them at the border.
 */
#include <gtest/gtest.h>

#include <functional>

#include "protocol/CardText.h"
#include "protocol/MatchReplay.h"
#include "rules/AIStrategy.h"
#include "rules/RoundEngine.h"

namespace hokm::protocol {
namespace {

// The id is part of what DealCommitment covers, so the record's match_id and the id used for the
// commitments must be the same text.
constexpr const char* kMatch = "m-replay-1";

// A whole match played by the strategy and recorded as the server records it;
// the trick winners and round scores it saw are kept to compare with the replay.
struct PlayedMatch {
    MatchRecord record;
    std::vector<std::vector<int>> trickWinners;  // by round, seats
    std::vector<std::array<int, 2>> roundScores;
};

// The same seedSource and roundCount give the same match, since the deal seeds are drawn from one
// seeded source and the cards are chosen by the strategy.
PlayedMatch PlayMatch(std::uint64_t seedSource, int roundCount) {
    SeededRandom source(seedSource);
    PlayedMatch played;
    MatchRecord& record = played.record;
    record.match_id = kMatch;
    record.stake = 1;
    record.round_count = roundCount;
    record.finished_at = 1798010041872;
    record.player_ids = {"U1", "ai_2", "U3", "ai_4"};
    record.player_names = {"u1", "ai_2", "u3", "ai_4"};
    RoundEngine engine(DealStyle::Server());
    std::int64_t now = 0;
    while (engine.Phase() != GameState::GameOver) {
        const DealSeed seed = DrawDealSeed(source);
        DealStream stream(seed);
        // StartRound has not run yet, so the engine still shows the previous round's number.
        const int round = engine.Round() + 1;
        // The first hakem is drawn from the stream before StartRound uses it for the deal. A
        // replay has to draw in the same order, or it would get another hakem and other cards.
        if (round == 1) engine.NewGame(stream.DrawFirstHakem(), roundCount);
        engine.StartRound(stream);
        engine.DealAvailable();
        RecordedRound recorded{round, engine.Hakem() + 1, DealCommitment(seed, kMatch, round), DealSeedHex(seed), "", 0, {}};
        const Suit hokm = AIStrategy::ChooseHokm(engine.HokmHand());
        engine.NameHokm(engine.Hakem(), hokm);
        recorded.trump = SuitToServerString(hokm);
        // The clock moves first and is then stored: 900 for the first hokm, 1600 for the first
        // card. It is not reset between rounds, so times keep rising through the match.
        recorded.trump_at = now += 900;
        played.trickWinners.emplace_back();
        for (;;) {
            const int seat = engine.Turn();
            const std::size_t place = AIStrategy::ChooseCardIndex(engine.ViewOf(seat));
            // The card must be read before PlayAt, because place refers to the hand as it stands
            // before the play. Odd seats, 1 and 3, are the ones with ai ids and are marked as
            // played automatically.
            recorded.cards.push_back(RecordedCard{seat + 1, PlayCard::Of(*engine.Hand(seat).at(place)), now += 700, seat % 2 == 1});
            // Three plays out of four stop here; the trick is closed after the fourth card.
            if (!engine.PlayAt(seat, place).completesTrick) continue;
            const TrickResult trick = engine.CloseTrick();
            played.trickWinners.back().push_back(trick.winner);
            // A set trick.round means this trick ended the round, which can happen with cards
            // still in hand.
            if (trick.round) break;
        }
        played.roundScores.push_back({engine.Score(1), engine.Score(2)});
        record.rounds.push_back(std::move(recorded));
    }
    record.scoreA = engine.Score(1);
    record.scoreB = engine.Score(2);
    // The loop above ends only at GameOver, so if teamA has not reached roundCount the winner is
    // teamB.
    record.winner = record.scoreA >= roundCount ? "teamA" : "teamB";
    return played;
}

TEST(MatchReplay, ReplaysEveryTrickAndTheFinalScore) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        const PlayedMatch played = PlayMatch(seed, 3);
        std::string error;
        const auto replay = ReplayMatch(played.record, error);
        ASSERT_TRUE(replay) << error;
        // Must hold before the loop, which uses the same index for the replayed rounds and the
        // recorded winners.
        ASSERT_EQ(replay->rounds.size(), played.trickWinners.size());
        for (std::size_t r = 0; r < replay->rounds.size(); ++r) {
            const ReplayedRound& round = replay->rounds[r];
            EXPECT_TRUE(round.complete);
            std::vector<int> winners;
            for (const ReplayedTrick& trick : round.tricks) winners.push_back(trick.winner);
            EXPECT_EQ(winners, played.trickWinners[r]) << "round " << r + 1;
            EXPECT_EQ(round.score, played.roundScores[r]);
            // The replay keeps the hands as dealt, 13 cards each, and not what was left after
            // play.
            for (const auto& hand : round.hands) EXPECT_EQ(hand.size(), 13u);
        }
        EXPECT_EQ(replay->score, (std::array<int, 2>{played.record.scoreA, played.record.scoreB}));
        EXPECT_EQ(replay->winningTeam, played.record.winner == "teamA" ? 1 : 2);
        // The first trick's cards and times come back as recorded.
        const ReplayedTrick& first = replay->rounds[0].tricks[0];
        EXPECT_EQ(first.cards[0].seat + 1, played.record.rounds[0].cards[0].player);
        // The first trick is made of the record's first four cards, so its last time is that of
        // card 3.
        EXPECT_EQ(first.at[3], played.record.rounds[0].cards[3].at);
    }
}

TEST(MatchReplay, RecordSurvivesItsJsonText) {
    const MatchRecord record = PlayMatch(4, 2).record;
    std::string error;
    const auto back = ParseMatchRecordText(ToJson(record).dump(), error);
    ASSERT_TRUE(back) << error;
    // Compares whole records, so a field lost or changed on the way through the text fails here.
    EXPECT_EQ(*back, record);
    EXPECT_EQ(SummaryOf(record, 3).place, 3);
}

// Each case breaks a good record in one way; the refusal names what is wrong.
TEST(MatchReplay, RefusesAMalformedRecordWithAClearError) {
    const MatchRecord good = PlayMatch(5, 3).record;
    // Some cases below reach into the second round, so the good record needs at least two.
    ASSERT_GE(good.rounds.size(), 2u);
    struct Case {
        const char* name;
        std::function<void(OrderedJson&)> breakIt;
        const char* error;
    };
    // The expected errors are fragments, looked up inside the full message. A null breakIt marks
    // the case whose text is not made from the record. Where a place is changed, "% 4 + 1" moves
    // it to the next one, 2 to 3 and 4 to 1, so it stays in range and the refusal comes from the
    // replay rather than from the range check.
    const std::vector<Case> cases = {
        {"not JSON", nullptr, "not valid JSON"},
        {"no rounds key", [](OrderedJson& j) { j.erase("rounds"); }, "rounds must be a list"},
        {"unknown version", [](OrderedJson& j) { j["version"] = 7; }, "version 7 is not a known record version"},
        {"three players", [](OrderedJson& j) { j["player_ids"].erase(3); }, "player_ids must be 4 texts"},
        {"place 5", [](OrderedJson& j) { j["rounds"][0]["cards"][0]["player"] = 5; }, "round 1: card 1: player must be from 1 to 4"},
        {"not a card", [](OrderedJson& j) { j["rounds"][0]["cards"][2]["card"]["value"] = "1"; }, " 1 is not a card"},
        {"winner nobody", [](OrderedJson& j) { j["winner"] = "draw"; }, "winner must be teamA or teamB"},
        {"tampered seed", [](OrderedJson& j) { j["rounds"][1]["seed"] = std::string(64, 'a'); }, "round 2: the seed does not match the commitment"},
        {"seed not hex", [](OrderedJson& j) { j["rounds"][0]["seed"] = "zz"; }, "round 1: the seed is not 64 hex digits"},
        {"another first hakem", [](OrderedJson& j) { j["rounds"][0]["hakem"] = j["rounds"][0]["hakem"].get<int>() % 4 + 1; }, "round 1: the seed draws place"},
        {"rounds out of order", [](OrderedJson& j) { std::swap(j["rounds"][0], j["rounds"][1]); }, "round 1: it is numbered 2"},
        {"a card the seat was not dealt", [](OrderedJson& j) {
             auto& cards = j["rounds"][0]["cards"];
             cards[0]["player"] = cards[0]["player"].get<int>() % 4 + 1;
         }, "round 1: card 1 (place"},
        {"a card after the round ended", [](OrderedJson& j) { j["rounds"][0]["cards"].push_back(j["rounds"][0]["cards"][0]); }, "the round was already over"},
        {"a round cut short", [](OrderedJson& j) { j["rounds"][0]["cards"].erase(j["rounds"][0]["cards"].size() - 1); }, "round 1: the round ends before a team took seven tricks"},
        {"a wrong final score", [](OrderedJson& j) { j["scoreA"] = j["scoreA"].get<int>() + 1; }, "the rounds score"},
        {"a round missing", [](OrderedJson& j) { j["rounds"].erase(j["rounds"].size() - 1); }, "the rounds score"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's damage out of the next.
        OrderedJson j = ToJson(good);
        if (c.breakIt) c.breakIt(j);
        std::string error;
        const std::string text = c.breakIt ? j.dump() : "{\"version\":";
        const auto record = ParseMatchRecordText(text, error);
        // Some faults are found while parsing and others only by replaying. The || stops at a
        // failed parse, so an empty record is never dereferenced, and error holds the message of
        // the step that refused.
        const bool refused = !record || !ReplayMatch(*record, error);
        EXPECT_TRUE(refused) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(MatchReplay, AResignedMatchMayEndInsideARound) {
    PlayedMatch played = PlayMatch(6, 7);
    MatchRecord record = played.record;
    record.rounds.resize(1);
    // Six cards make one full trick of four and two cards of the next, which gives the 1 and 2
    // expected below.
    record.rounds[0].cards.resize(6);
    record.resigned = true;
    // No round was finished, so the score is 0 to 0 and the winner cannot be derived from it.
    record.scoreA = record.scoreB = 0;
    record.winner = "teamB";
    std::string error;
    const auto replay = ReplayMatch(record, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_FALSE(replay->rounds[0].complete);
    EXPECT_EQ(replay->rounds[0].tricks.size(), 1u);
    EXPECT_EQ(replay->rounds[0].unfinished.size(), 2u);
    // With nothing else changed the record is now refused, so it is the resigned flag that allows
    // the early end.
    record.resigned = false;
    EXPECT_FALSE(ReplayMatch(record, error));
}

}  // namespace
}  // namespace hokm::protocol
