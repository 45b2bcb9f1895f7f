/*
 * Recomputes the deal of one online round from its revealed seed and prints it, so that it can be
 * compared with what was played. The query is checked first, and nothing reaches the output stream
 * until it has passed.
 */
#include "DealPrinter.h"

#include <string>

#include "protocol/CardText.h"
#include "protocol/DealProof.h"

namespace hokm::sim {

namespace {

// "HA", "C10": the suit's initial and the rank's wire text.
std::string Short(const Card& card) {
    return protocol::SuitToServerString(card.CardSuit).substr(0, 1) + protocol::RankToServerString(card.CardRank);
}

void PrintCards(std::ostream& out, const std::vector<Card>& cards) {
    for (std::size_t i = 0; i < cards.size(); ++i) out << (i ? " " : "") << Short(cards[i]);
    out << '\n';
}

}  // namespace

int PrintDeal(const DealQuery& query, std::ostream& out, std::ostream& err) {
    const auto seed = protocol::ParseDealSeed(query.seed);
    if (!seed) {
        err << "hokm-sim: the seed must be 64 hex digits, got '" << query.seed << "'\n";
        return 2;
    }
    const bool first = query.round == 1;
    // Only the first round draws its hakem from the seed; a later one cannot be recomputed without
    // being told.
    if (!first && !query.hakemPlace) {
        err << "hokm-sim: round " << query.round << " needs --hakem PLACE (the round's hakem, 1 to 4)\n";
        return 2;
    }
    // Places count from 1 and seats from 0, so place 3 becomes seat 2; nullopt leaves the draw to
    // the seed.
    const std::optional<int> hakem = first ? std::nullopt : std::optional<int>(*query.hakemPlace - 1);
    const protocol::RecomputedDeal deal = protocol::RecomputeDeal(*seed, hakem);
    out << "commitment " << protocol::DealCommitment(*seed, query.matchId, query.round) << '\n';
    out << "hakem place " << deal.hakem + 1 << (first ? " (drawn from the seed)" : "") << '\n';
    // A place that agrees with the draw passes without a note.
    if (first && query.hakemPlace && *query.hakemPlace != deal.hakem + 1)
        out << "note: --hakem " << *query.hakemPlace << " ignored: the first round's hakem is the seed's\n";
    out << "deck ";
    PrintCards(out, deal.deck);
    for (int seat = 0; seat < 4; ++seat) {
        out << "place " << seat + 1 << ' ';
        PrintCards(out, deal.hands[static_cast<std::size_t>(seat)]);
    }
    return 0;
}

}  // namespace hokm::sim
