/*
 * Rebuilds a match by driving a rules engine with the recorded seeds, hokm and cards, and compares
 * what the engine gives with what the record claims. ReplayMatch runs one Replayer, whose Run
 * passes the rounds in order to ReplayRound, which deals, names the hokm and hands the cards to
 * PlayCards. One engine serves the whole match, so hakem and score carry over and the rounds must
 * be replayed in order. The first mismatch ends the replay, with its message in the caller's error
 * string.
 */
#include "protocol/MatchReplay.h"

#include "protocol/CardText.h"
#include "rules/RoundEngine.h"

namespace hokm::protocol {

namespace {

std::string TeamName(int team) { return team == 1 ? "teamA" : "teamB"; }
// Seats count from 0 and places from 1: seat 2 prints as "place 3".
std::string PlaceText(int seat) { return "place " + std::to_string(seat + 1); }

// Replays one match; every failure sets error and answers false.
class Replayer {
public:
    // Both arguments are held by reference and must outlive the object.
    Replayer(const MatchRecord& record, std::string& error) : record_(record), error_(error) {}

    std::optional<ReplayedMatch> Run() {
        // A match resigned before its first round passes with no rounds; the loop below then does
        // nothing.
        if (record_.rounds.empty() && !record_.resigned) return Fail("the record has no rounds");
        for (std::size_t i = 0; i < record_.rounds.size(); ++i) {
            if (!ReplayRound(record_.rounds[i], i + 1 == record_.rounds.size())) return std::nullopt;
        }
        // Drops the last round's prefix, since the messages below concern the whole match.
        where_.clear();
        match_.score = {engine_.Score(1), engine_.Score(2)};
        if (match_.score[0] != record_.scoreA || match_.score[1] != record_.scoreB)
            return Fail("the rounds score " + std::to_string(match_.score[0]) + ":" + std::to_string(match_.score[1]) +
                        ", the record " + std::to_string(record_.scoreA) + ":" + std::to_string(record_.scoreB));
        // A resignation settles the winner apart from the score, so the recorded one is taken; a
        // match played out has it checked below.
        match_.winningTeam = record_.winner == "teamA" ? 1 : 2;
        if (!record_.resigned) {
            // Means something only once the game is over, which is tested before the value is
            // used.
            const int reached = match_.score[0] >= engine_.RoundTarget() ? 1 : 2;
            if (engine_.Phase() != GameState::GameOver) return Fail("no team reached the round count");
            if (reached != match_.winningTeam) return Fail("the winner is " + TeamName(reached) + ", not " + record_.winner);
        }
        // A member is not moved implicitly on return; the replayer is spent after this.
        return std::move(match_);
    }

private:
    bool ReplayRound(const RecordedRound& recorded, bool last) {
        const int number = static_cast<int>(match_.rounds.size()) + 1;
        where_ = "round " + std::to_string(number) + ": ";
        // A round is stored only once it has passed, so the numbers must run 1, 2, 3 without a
        // gap.
        if (recorded.round != number) return Refuse("it is numbered " + std::to_string(recorded.round));
        if (engine_.Phase() == GameState::GameOver) return Refuse("the match was already over");
        const std::optional<DealSeed> seed = ParseDealSeed(recorded.seed);
        if (!seed) return Refuse("the seed is not 64 hex digits");
        if (DealCommitment(*seed, record_.match_id, number) != recorded.commitment)
            return Refuse("the seed does not match the commitment");

        // In round 1 this stream first draws the hakem and then deals, so the draw must stay ahead
        // of StartRound.
        DealStream stream(*seed);
        const int hakem = recorded.hakem - 1;
        if (number == 1) {
            const int drawn = stream.DrawFirstHakem();
            if (drawn != hakem) return Refuse("the seed draws " + PlaceText(drawn) + " as hakem");
            engine_.NewGame(hakem, record_.round_count);
        } else if (engine_.Hakem() != hakem) {
            return Refuse("the hakem is " + PlaceText(engine_.Hakem()) + ", not " + PlaceText(hakem));
        }
        engine_.StartRound(stream);
        engine_.DealAvailable();

        ReplayedRound round;
        round.round = number;
        round.hakem = hakem;
        // The hands are copied by value before any card is played, to keep them as dealt.
        for (int seat = 0; seat < 4; ++seat) {
            for (const CardPtr& card : engine_.Hand(seat)) round.hands[static_cast<std::size_t>(seat)].push_back(*card);
        }
        // Only the last round of a resigned match may lack a hokm or stop before it is complete.
        const bool cutShort = last && record_.resigned;
        if (recorded.trump.empty()) {
            if (!cutShort || !recorded.cards.empty()) return Refuse("no hokm was named");
        } else {
            round.hokm = ParseServerSuit(recorded.trump);
            round.hokmAt = recorded.trump_at;
            // The suit is tested first, so the engine is never asked to name one that did not
            // parse.
            if (!round.hokm || !engine_.NameHokm(hakem, *round.hokm)) return Refuse("the hokm " + recorded.trump + " cannot be named");
        }
        if (!PlayCards(recorded, round)) return false;
        if (!round.complete && !cutShort) return Refuse("the round ends before a team took seven tricks");
        round.score = {engine_.Score(1), engine_.Score(2)};
        match_.rounds.push_back(std::move(round));
        return true;
    }

    // Plays the cards in recorded order. The open trick gathers in round.unfinished, whose size is
    // the next slot in trick; a closed trick moves to round.tricks and empties it. So 22 cards
    // give five tricks and leave two cards unfinished.
    bool PlayCards(const RecordedRound& recorded, ReplayedRound& round) {
        // Reused from trick to trick: each one overwrites the four slots before it is stored.
        ReplayedTrick trick;
        for (std::size_t i = 0; i < recorded.cards.size(); ++i) {
            const RecordedCard& play = recorded.cards[i];
            const std::string card = "card " + std::to_string(i + 1) + " (" + PlaceText(play.player - 1) + ", " +
                                     play.card.suit + " " + play.card.value + "): ";
            if (round.complete) return Refuse(card + "the round was already over");
            const int seat = play.player - 1;
            const auto suit = ParseServerSuit(play.card.suit);
            const auto rank = ParseServerRank(play.card.value);
            // An unknown suit or rank ends in the same refusal as a card the seat does not hold.
            const CardPtr held = suit && rank ? engine_.HeldCard(seat, *suit, *rank) : nullptr;
            if (!held) return Refuse(card + "not in that hand");
            const PlayResult result = engine_.Play(seat, held);
            switch (result.refusal) {
                case PlayRefusal::None: break;
                case PlayRefusal::NotYourTurn: return Refuse(card + "it is " + PlaceText(engine_.Turn()) + "'s turn");
                case PlayRefusal::MustFollowSuit: return Refuse(card + "does not follow the led suit");
                default: return Refuse(card + "no trick is being played");
            }
            const std::size_t inTrick = round.unfinished.size();
            trick.cards[inTrick] = SeatCard{seat, *held};
            trick.at[inTrick] = play.at;
            round.unfinished.push_back(SeatCard{seat, *held});
            if (!result.completesTrick) continue;
            const TrickResult closed = engine_.CloseTrick();
            trick.winner = closed.winner;
            trick.tricks = closed.tricks;
            round.tricks.push_back(trick);
            round.unfinished.clear();
            // Once this is set, any further recorded card is refused at the top of the loop.
            round.complete = closed.round.has_value();
        }
        return true;
    }

    // Answers false so that callers can refuse and return in one statement.
    bool Refuse(const std::string& message) {
        error_ = where_ + message;
        return false;
    }
    std::optional<ReplayedMatch> Fail(const std::string& message) {
        Refuse(message);
        return std::nullopt;
    }

    const MatchRecord& record_;
    std::string& error_;
    // "round 3: " while that round is replayed, empty for the match as a whole.
    std::string where_;
    RoundEngine engine_{DealStyle::Server()};
    // Grows by one round at a time; its size gives the next expected number.
    ReplayedMatch match_;
};

}  // namespace

// On success error is left as it was.
std::optional<ReplayedMatch> ReplayMatch(const MatchRecord& record, std::string& error) {
    return Replayer(record, error).Run();
}

}  // namespace hokm::protocol
