/*
 * Gathers what the client sees of each round and judges it when the seed arrives. Records are kept
 * by round number: a commitment, then the deal, then the plays, until Revealed takes the record
 * out and sets the mark. NewMatch must come first, since it drops the old records and supplies the
 * match id used in the check.
 */
#include "client/online/DealVerifier.h"

#include "platform/Log.h"
#include "protocol/DealProof.h"

namespace hokm::client {

DealVerifier::DealVerifier(QObject* parent) : QObject(parent) {}

void DealVerifier::NewMatch(const std::string& matchId) {
    matchId_ = matchId;
    rounds_.clear();
    currentRound_ = 0;
    Show(NoMark, NoProblem, 0);
}

// Makes the record on first use, so a commitment or Unseen may come before the deal.
DealVerifier::Seen& DealVerifier::RoundSeen(int round) {
    Seen& seen = rounds_[round];
    seen.round = round;
    return seen;
}

void DealVerifier::Committed(int round, const std::string& commitmentHex) {
    Seen& seen = RoundSeen(round);
    // The first commitment counts; a later one cannot replace it.
    if (seen.commitment) return;
    seen.commitment = commitmentHex;
    // A commitment made once the cards are out commits to nothing.
    seen.commitmentLate = seen.dealt;
}

void DealVerifier::Dealt(int round, int myPlace, int hakem, const std::vector<Card>& hand) {
    Seen& seen = RoundSeen(round);
    // A repeated deal changes nothing, so the first hand and the plays gathered since are kept.
    if (seen.dealt) return;
    seen.dealt = true;
    seen.myPlace = myPlace;
    seen.hakem = hakem;
    seen.hand = hand;
    currentRound_ = round;
}

// Plays carry no round number, so they go to the round dealt last; before any deal they are
// dropped.
void DealVerifier::Played(int place, const Card& card) {
    auto found = rounds_.find(currentRound_);
    if (found == rounds_.end() || !found->second.dealt) return;
    found->second.plays.push_back({place, card});
}

void DealVerifier::Unseen(int round) { RoundSeen(round).whole = false; }

void DealVerifier::Revealed(int round, const std::string& seedHex) {
    auto found = rounds_.find(round);
    if (found == rounds_.end() || !found->second.dealt || !found->second.whole) {
        if (found != rounds_.end()) rounds_.erase(found);
        return;
    }
    // Copied because erasing destroys the record. Once erased, a second reveal of the round finds
    // nothing and leaves the mark alone.
    const Seen seen = found->second;
    rounds_.erase(found);
    // A missing commitment is treated like a late one. This test also ensures that Check has a
    // commitment to dereference.
    const Problem problem = seen.commitment && !seen.commitmentLate ? Check(seen, seedHex) : LateCommitment;
    if (problem != NoProblem) {
        Log::Warning("round " + std::to_string(round) + " of match " + matchId_ + " failed its deal check");
        Show(Warning, problem, round);
    } else if (mark_ != Warning) {
        Show(Verified, NoProblem, round);
    }
}

DealVerifier::Problem DealVerifier::Check(const Seen& seen, const std::string& seedHex) const {
    protocol::DealObservation observed;
    observed.matchId = matchId_;
    observed.round = seen.round;
    observed.commitment = *seen.commitment;
    observed.seed = seedHex;
    // Places 1..4 become seats 0..3 for the shared check, here and for each play.
    observed.hakem = seen.hakem - 1;
    observed.ownSeat = seen.myPlace - 1;
    observed.ownHand = seen.hand;
    for (const Seen::Play& play : seen.plays) observed.played.push_back({play.place - 1, play.card});
    const protocol::DealCheck check = protocol::CheckDeal(observed);
    if (check.Ok()) return NoProblem;
    Log::Warning("deal check: " + check.detail);
    switch (check.verdict) {
        case protocol::DealVerdict::HandMismatch:
        case protocol::DealVerdict::PlayedCardMismatch: return CardMismatch;
        // Failures that are not about a card are all shown as a seed mismatch.
        default: return SeedMismatch;
    }
}

void DealVerifier::Show(Mark mark, Problem problem, int round) {
    // The three properties share one signal, sent only when at least one differs.
    if (mark_ == mark && problem_ == problem && markRound_ == round) return;
    mark_ = mark;
    problem_ = problem;
    markRound_ = round;
    emit markChanged();
}

}  // namespace hokm::client
