/*
 * Builds a finished match by playing it through the real round engine instead of writing it out by
 * hand. Each round derives a seed from its number, recomputes the deal from that seed, sets the
 * engine up with it and plays the first legal card until the round has a result. The result then
 * supplies the next round's hakem or ends the match. The same arguments therefore give the same
 * record.
 */
#include "RecordedMatch.h"

#include <optional>

#include "protocol/DealProof.h"
#include "rules/RoundEngine.h"

namespace hokm::client::testing {

namespace {

// Bytes wrap modulo 256 in the cast. Round 1 starts 31, 38, 45 and round 2 starts 62, 69, 76, so
// neighbouring rounds never share a seed.
protocol::DealSeed SeedOf(int round) {
    protocol::DealSeed seed{};
    for (std::size_t i = 0; i < seed.size(); ++i) seed[i] = static_cast<std::uint8_t>(round * 31 + i * 7);
    return seed;
}

// Reads scores and target from the engine, so NewGame must have run before the first call.
PlayPosition Opening(const protocol::RecomputedDeal& deal, const RoundEngine& engine) {
    PlayPosition position;
    for (int seat = 0; seat < 4; ++seat)
        for (const Card& card : deal.hands[static_cast<std::size_t>(seat)])
            position.hands[static_cast<std::size_t>(seat)].push_back(std::make_shared<const Card>(card));
    // front() needs a hand that is not empty.
    position.hokm = deal.hands[static_cast<std::size_t>(deal.hakem)].front().CardSuit;
    position.hakem = position.leader = deal.hakem;
    position.score = {engine.Score(1), engine.Score(2)};
    position.roundTarget = engine.RoundTarget();
    return position;
}

}  // namespace

protocol::MatchRecord RecordedMatch(int points, const std::vector<std::string>& ids) {
    protocol::MatchRecord record;
    record.match_id = kRecordedMatchId;
    record.stake = 1;
    record.round_count = points;
    record.finished_at = 1798010041872;
    record.player_ids = ids;
    record.player_names = {"ai_1", "Sara", "Omid", "ai_4"};
    RoundEngine engine(DealStyle::Server());
    // Empty for round 1, which leaves the choice of hakem to the deal.
    std::optional<int> hakem;
    std::int64_t at = 0;
    for (int r = 1;; ++r) {
        const protocol::DealSeed seed = SeedOf(r);
        const protocol::RecomputedDeal deal = protocol::RecomputeDeal(seed, hakem);
        // Done once only, because the engine carries the score from round to round.
        if (r == 1) engine.NewGame(deal.hakem, points);
        const PlayPosition position = Opening(deal, engine);
        engine.SetUpPlay(position);
        protocol::RecordedRound round;
        round.round = r;
        // Seats count from 0 in the engine and from 1 in the record.
        round.hakem = deal.hakem + 1;
        round.commitment = protocol::DealCommitment(seed, kRecordedMatchId, r);
        round.seed = protocol::DealSeedHex(seed);
        round.trump = std::string(SuitName(position.hokm));
        // The clock runs on across rounds: the first trump is named at 1500 and the first card
        // falls at 2400.
        round.trump_at = at += 1500;
        std::optional<RoundResult> result;
        while (!result) {
            const int seat = engine.Turn();
            const CardPtr card = engine.LegalCards(seat).front();
            round.cards.push_back({seat + 1, protocol::PlayCard::Of(*card), at += 900, false});
            // A closed trick yields a result only when it ends the round; until then the loop goes
            // on.
            if (engine.Play(seat, card).completesTrick) result = engine.CloseTrick().round;
        }
        record.rounds.push_back(round);
        if (result->gameOver) {
            record.scoreA = result->score[0];
            record.scoreB = result->score[1];
            record.winner = result->winningTeam == 1 ? "teamA" : "teamB";
            return record;
        }
        hakem = result->nextHakem;
    }
}

}  // namespace hokm::client::testing
