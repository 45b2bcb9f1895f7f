/*
 * Recomputes deals from their seeds and compares them with what a player saw. A 64-digit hex text
 * becomes a seed; the seed, match id and round give the commitment, and the seed alone or with a
 * given hakem gives the deck and the four hands. CheckDeal joins these steps: from one seat's
 * observation it reports the first kind of mismatch or a verified deal. The tests start from a
 * fixed example, then alter an honest observation one detail at a time.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "protocol/CardText.h"
#include "protocol/DealProof.h"

namespace hokm::protocol {
namespace {

constexpr const char* kMatch = "5f0c6a2e-8d1b-4c3a-9e7f-1a2b3c4d5e6f";
constexpr const char* kSeedHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

// Writes each card as the first letter of its suit and its rank, so the ten of hearts is "H10",
// with single spaces between cards.
std::string Cards(const std::vector<Card>& cards) {
    std::string text;
    for (const Card& c : cards) {
        text += (text.empty() ? "" : " ") + std::string(1, SuitToServerString(c.CardSuit)[0]) + RankToServerString(c.CardRank);
    }
    return text;
}

// The worked example of the protocol document, as a fixed vector.
TEST(DealProof, WorkedExampleOfTheProtocolDocument) {
    const DealSeed seed = *ParseDealSeed(kSeedHex);
    EXPECT_EQ(DealCommitment(seed, kMatch, 1), "2aef9b478bf20ce54a5d9afd29e1d65de8140781e895bbdb9cc21964afac84f7");
    // Without a given hakem, the seed draws one as well, here seat 1.
    const RecomputedDeal deal = RecomputeDeal(seed, std::nullopt);
    EXPECT_EQ(deal.hakem, 1);
    EXPECT_EQ(Cards(deal.deck),
              "H8 H3 HJ H6 SA C4 DK HA S8 D5 D4 C2 D10 DJ C5 SK C10 H4 D7 S7 H5 CA C9 C7 S4 DQ HK D6 S6 H2 S9 H10 "
              "S2 C8 CJ D9 DA C6 HQ H7 S10 SQ D3 SJ D8 CK S3 C3 H9 CQ D2 S5");
    // Cards go out in packets of five, four and four, starting at the hakem. Seat 1 gets deck
    // positions 0-4, 20-23 and 36-39; seat 0, last in turn, gets 15-19, 32-35 and 48-51.
    EXPECT_EQ(Cards(deal.hands[1]), "H8 H3 HJ H6 SA H5 CA C9 C7 DA C6 HQ H7");
    EXPECT_EQ(Cards(deal.hands[0]), "SK C10 H4 D7 S7 S2 C8 CJ D9 H9 CQ D2 S5");
    // Giving the hakem changes the shuffle too: these five cards stand nowhere together in the
    // deck above.
    const RecomputedDeal later = RecomputeDeal(seed, 3);
    EXPECT_EQ(later.hakem, 3);
    EXPECT_EQ(Cards(std::vector<Card>(later.hands[3].begin(), later.hands[3].begin() + 5)), "H6 HK H10 CJ S9");
}

TEST(DealProof, CommitmentBindsTheMatchAndTheRound) {
    const DealSeed seed = *ParseDealSeed(kSeedHex);
    const std::string base = DealCommitment(seed, kMatch, 1);
    EXPECT_NE(DealCommitment(seed, kMatch, 2), base);
    EXPECT_NE(DealCommitment(seed, "another-match", 1), base);
    DealSeed other = seed;
    // Flips a single bit, turning the last byte from 1f into 1e; that must be enough to change the
    // commitment.
    other[31] ^= 1;
    EXPECT_NE(DealCommitment(other, kMatch, 1), base);
}

TEST(DealProof, SeedTextIsExactlySixtyFourHexDigits) {
    EXPECT_TRUE(ParseDealSeed(kSeedHex));
    // Upper-case digits are accepted, and the seed is written back in lower case.
    EXPECT_EQ(DealSeedHex(*ParseDealSeed("000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F")), kSeedHex);
    for (std::string bad : {std::string(kSeedHex).substr(1), std::string(kSeedHex) + "0",
                            "g" + std::string(kSeedHex).substr(1), std::string(), std::string(64, ' ')}) {
        EXPECT_FALSE(ParseDealSeed(bad)) << bad;
    }
}

TEST(DealProof, EveryRoundDealsFiftyTwoDistinctCardsThirteenToASeat) {
    SeededRandom source(99);
    for (int i = 0; i < 50; ++i) {
        const RecomputedDeal deal = RecomputeDeal(DrawDealSeed(source), std::nullopt);
        // Indexed directly by suit and by rank 2 to 14, so the first two columns stay unused.
        bool seen[4][15] = {};
        for (const Card& c : deal.deck) {
            ASSERT_FALSE(seen[static_cast<int>(c.CardSuit)][static_cast<int>(c.CardRank)]);
            seen[static_cast<int>(c.CardSuit)][static_cast<int>(c.CardRank)] = true;
        }
        for (const auto& hand : deal.hands) EXPECT_EQ(hand.size(), 13u);
    }
}

// What seat 2 saw of round 1 of the example match, honestly.
DealObservation HonestObservation() {
    const DealSeed seed = *ParseDealSeed(kSeedHex);
    const RecomputedDeal deal = RecomputeDeal(seed, std::nullopt);
    DealObservation seen;
    seen.matchId = kMatch;
    seen.round = 1;
    seen.commitment = DealCommitment(seed, kMatch, 1);
    seen.seed = kSeedHex;
    seen.hakem = deal.hakem;
    seen.ownSeat = 2;
    seen.ownHand = deal.hands[2];
    // Each seat plays the fifth card of its hand, so entry i holds a card dealt to seat i. The
    // tampering cases rely on this.
    for (int seat = 0; seat < 4; ++seat) seen.played.push_back(SeatCard{seat, deal.hands[static_cast<std::size_t>(seat)][4]});
    return seen;
}

TEST(DealProof, CheckFindsEveryTampering) {
    EXPECT_TRUE(CheckDeal(HonestObservation()).Ok());
    struct Case {
        const char* name;
        void (*tamper)(DealObservation&);
        DealVerdict verdict;
    };
    // Each case breaks one thing and names the check that must catch it. A changed last seed digit
    // is still valid hex, so it passes parsing and fails at the commitment. The altered hand gets
    // a card dealt to seat 0, and the altered play gives seat 3 a card of seat 2. Letter case in
    // the commitment and the order of the hand must not matter.
    const Case cases[] = {
        {"upper-case commitment", [](DealObservation& s) { for (char& c : s.commitment) c = static_cast<char>(std::toupper(c)); }, DealVerdict::Verified},
        {"hand in another order", [](DealObservation& s) { std::swap(s.ownHand.front(), s.ownHand.back()); }, DealVerdict::Verified},
        {"seed not hex", [](DealObservation& s) { s.seed[0] = 'x'; }, DealVerdict::MalformedSeed},
        {"seed cut short", [](DealObservation& s) { s.seed.pop_back(); }, DealVerdict::MalformedSeed},
        {"another seed", [](DealObservation& s) { s.seed[63] = '0'; }, DealVerdict::CommitmentMismatch},
        {"commitment of another round", [](DealObservation& s) { s.round = 2; }, DealVerdict::CommitmentMismatch},
        {"commitment of another match", [](DealObservation& s) { s.matchId += "x"; }, DealVerdict::CommitmentMismatch},
        {"first hakem not drawn by the seed", [](DealObservation& s) { s.hakem = 3; }, DealVerdict::HakemMismatch},
        {"a changed card in the hand", [](DealObservation& s) { s.ownHand[0] = s.played[0].card; }, DealVerdict::HandMismatch},
        {"a card missing from the hand", [](DealObservation& s) { s.ownHand.pop_back(); }, DealVerdict::HandMismatch},
        {"a card played by a seat it was not dealt to", [](DealObservation& s) { s.played[1].seat = 3; }, DealVerdict::PlayedCardMismatch},
        {"a played card changed", [](DealObservation& s) { s.played[3].card = s.played[2].card; }, DealVerdict::PlayedCardMismatch},
    };
    for (const Case& c : cases) {
        // A fresh observation for each case keeps the changes from adding up.
        DealObservation seen = HonestObservation();
        c.tamper(seen);
        const DealCheck check = CheckDeal(seen);
        EXPECT_EQ(check.verdict, c.verdict) << c.name << ": " << check.detail;
        EXPECT_EQ(check.detail.empty(), c.verdict == DealVerdict::Verified) << c.name;
    }
}

TEST(DealProof, LaterRoundsTakeTheAnnouncedHakem) {
    DealObservation seen = HonestObservation();
    const DealSeed seed = *ParseDealSeed(kSeedHex);
    // After round 1 the seed no longer decides the hakem, so the announced seat 0 is taken as
    // given and the hand is dealt from it. The commitment has to be made anew because it covers
    // the round number.
    seen.round = 3;
    seen.commitment = DealCommitment(seed, kMatch, 3);
    seen.hakem = 0;
    seen.ownHand = RecomputeDeal(seed, 0).hands[2];
    // The played cards came from the first round's deal and would not fit these hands.
    seen.played.clear();
    EXPECT_TRUE(CheckDeal(seen).Ok()) << CheckDeal(seen).detail;
    seen.hakem = 1;  // the same cards, dealt from another seat on, are another hand
    EXPECT_EQ(CheckDeal(seen).verdict, DealVerdict::HandMismatch);
}

}  // namespace
}  // namespace hokm::protocol
