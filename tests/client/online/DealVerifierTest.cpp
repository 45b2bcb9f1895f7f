// The client's check of committed deals, on a deal recomputed from a known
// seed: what the server committed to, dealt and revealed.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <string>

#include "client/online/DealVerifier.h"
#include "protocol/DealProof.h"

namespace hokm::client {
namespace {

// The match id goes into the commitment together with the seed and round number, so Round and
// NewMatch must use the same one or even an honest seed would not match.
constexpr const char* kMatch = "5f0c6a2e-8d1b-4c3a-9e7f-1a2b3c4d5e6f";
// Places count from 1 to 4, and partners sit two apart: 3 and 1.
constexpr int kMe = 3;
constexpr int kPartner = 1;

// Fills the seed with consecutive bytes, so 40 gives 40, 41, 42 and so on, wrapping at 256. The
// same start gives the same deal on every run.
protocol::DealSeed SeedOf(std::uint8_t first) {
    protocol::DealSeed seed{};
    for (std::size_t i = 0; i < seed.size(); ++i) seed[i] = static_cast<std::uint8_t>(first + i);
    return seed;
}

// One round as an honest server plays it: the commitment, the user's hand,
// the first trick's cards and the seed.
struct Round {
    int number = 1;
    protocol::DealSeed seed;
    protocol::RecomputedDeal deal;
    std::string commitment;
    std::string seedHex;

    // Members are initialized in the order they are declared, and deal, commitment and seedHex all
    // read seed, so seed must stay declared before them. Without a hakem, RecomputeDeal settles
    // one from the seed; later rounds pass it in.
    Round(int number, std::uint8_t first, std::optional<int> hakem = std::nullopt)
        : number(number),
          seed(SeedOf(first)),
          deal(protocol::RecomputeDeal(seed, hakem)),
          commitment(protocol::DealCommitment(seed, kMatch, number)),
          seedHex(protocol::DealSeedHex(seed)) {}
    // The recomputed deal counts seats from 0, while the verifier takes places from 1, so hakem 2
    // is place 3. Hand converts the other way.
    int HakemPlace() const { return deal.hakem + 1; }
    const std::vector<Card>& Hand(int place) const { return deal.hands[static_cast<std::size_t>(place - 1)]; }

    void Commit(DealVerifier& v) const { v.Committed(number, commitment); }
    void Deal(DealVerifier& v) const { v.Dealt(number, kMe, HakemPlace(), Hand(kMe)); }
    // Every seat's first card of the deal, from the hakem on.
    void PlayATrick(DealVerifier& v) const {
        // With hakem 2 the places are 3, 4, 1 and 2. The cards need not follow suit, since what
        // matters here is that each seat holds the card it plays.
        for (int i = 0; i < 4; ++i) {
            const int place = (deal.hakem + i) % 4 + 1;
            v.Played(place, Hand(place).front());
        }
    }
};

struct Case {
    const char* name;
    std::function<void(DealVerifier&, const Round&)> play;
    DealVerifier::Mark mark;
    DealVerifier::Problem problem;
};

class DealVerifierTest : public ::testing::TestWithParam<Case> {};

TEST_P(DealVerifierTest, ChecksTheRoundWhenItsSeedIsRevealed) {
    DealVerifier verifier;
    verifier.NewMatch(kMatch);
    const Round round(1, 0);
    // The spy starts after NewMatch, so only signals from the round itself count. A round that
    // ends with a mark must announce it exactly once, and an unmarked one not at all.
    QSignalSpy changed(&verifier, &DealVerifier::markChanged);
    GetParam().play(verifier, round);
    EXPECT_EQ(verifier.mark(), GetParam().mark);
    EXPECT_EQ(verifier.problem(), GetParam().problem);
    EXPECT_EQ(changed.count(), GetParam().mark == DealVerifier::NoMark ? 0 : 1);
}

// Changes one digit to another valid one, so the result is still hex of the right length but
// always a different seed. It therefore fails against the commitment rather than at parsing.
std::string Tampered(std::string hex) {
    hex[10] = hex[10] == '0' ? '1' : '0';
    return hex;
}

INSTANTIATE_TEST_SUITE_P(
    Deals, DealVerifierTest,
    ::testing::Values(
        Case{"AnHonestDealIsVerified",
             [](DealVerifier& v, const Round& r) {
                 r.Commit(v);
                 r.Deal(v);
                 r.PlayATrick(v);
                 v.Revealed(1, r.seedHex);
             },
             DealVerifier::Verified, DealVerifier::NoProblem},
        Case{"ATamperedSeedIsCaught",
             [](DealVerifier& v, const Round& r) {
                 r.Commit(v);
                 r.Deal(v);
                 r.PlayATrick(v);
                 v.Revealed(1, Tampered(r.seedHex));
             },
             DealVerifier::Warning, DealVerifier::SeedMismatch},
        Case{"ASeedThatIsNotHexIsCaught",
             [](DealVerifier& v, const Round& r) {
                 r.Commit(v);
                 r.Deal(v);
                 v.Revealed(1, "not a seed");
             },
             DealVerifier::Warning, DealVerifier::SeedMismatch},
        Case{"ACardPlayedBySeatTheSeedDidNotGiveItIsCaught",
             [](DealVerifier& v, const Round& r) {
                 r.Commit(v);
                 r.Deal(v);
                 // The partner plays a card the seed dealt to the user.
                 v.Played(kPartner, r.Hand(kMe).back());
                 v.Revealed(1, r.seedHex);
             },
             DealVerifier::Warning, DealVerifier::CardMismatch},
        Case{"AChangedCardInTheUsersHandIsCaught",
             [](DealVerifier& v, const Round& r) {
                 r.Commit(v);
                 std::vector<Card> hand = r.Hand(kMe);
                 // Takes the fifth card of place 4 (3 % 4 + 1). The hand keeps its size and holds
                 // a real card, just one the seed gave to someone else.
                 hand[4] = r.Hand(kMe % 4 + 1)[4];
                 v.Dealt(1, kMe, r.HakemPlace(), hand);
                 v.Revealed(1, r.seedHex);
             },
             DealVerifier::Warning, DealVerifier::CardMismatch},
        Case{"ACommitmentAfterTheDealIsCaught",
             [](DealVerifier& v, const Round& r) {
                 // Seed, hand and plays are all honest here; only the order is wrong. A commitment
                 // that arrives after the cards proves nothing about how they were chosen.
                 r.Deal(v);
                 r.Commit(v);
                 r.PlayATrick(v);
                 v.Revealed(1, r.seedHex);
             },
             DealVerifier::Warning, DealVerifier::LateCommitment},
        Case{"NoCommitmentAtAllIsCaughtAsLate",
             [](DealVerifier& v, const Round& r) {
                 r.Deal(v);
                 v.Revealed(1, r.seedHex);
             },
             DealVerifier::Warning, DealVerifier::LateCommitment},
        Case{"ARoundSeenOnlyFromARejoinIsNotMarked",
             [](DealVerifier& v, const Round& r) {
                 r.Commit(v);
                 r.Deal(v);
                 // The tampered seed would raise a warning in a watched round. Ending with no mark
                 // shows that Unseen takes the round out of checking altogether.
                 v.Unseen(1);
                 v.Revealed(1, Tampered(r.seedHex));
             },
             DealVerifier::NoMark, DealVerifier::NoProblem}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(DealVerifierRounds, AWarningStaysForTheRestOfTheMatchAndANewMatchClearsIt) {
    DealVerifier verifier;
    verifier.NewMatch(kMatch);
    const Round first(1, 0);
    first.Commit(verifier);
    first.Deal(verifier);
    verifier.Revealed(1, Tampered(first.seedHex));
    ASSERT_EQ(verifier.mark(), DealVerifier::Warning);

    // The next round is honest, and its commitment came before the last seed.
    const Round second(2, 40, first.deal.hakem);
    // An honest second round does not replace the warning, and round() keeps naming round 1, where
    // it arose.
    second.Commit(verifier);
    second.Deal(verifier);
    second.PlayATrick(verifier);
    verifier.Revealed(2, second.seedHex);
    EXPECT_EQ(verifier.mark(), DealVerifier::Warning);
    EXPECT_EQ(verifier.round(), 1);

    // The same match id is enough to start over: the warning goes, and round 1 can be committed,
    // dealt and verified again.
    verifier.NewMatch(kMatch);
    EXPECT_EQ(verifier.mark(), DealVerifier::NoMark);
    first.Commit(verifier);
    first.Deal(verifier);
    verifier.Revealed(1, first.seedHex);
    EXPECT_EQ(verifier.mark(), DealVerifier::Verified);
}

// The verifier sees no first round here, so it can learn the hakem only from Dealt. Recomputing
// needs that hakem, because from the second round on it is an input to the deal and not drawn from
// the seed.
TEST(DealVerifierRounds, ALaterRoundIsCheckedWithTheHakemTheRulesGaveIt) {
    DealVerifier verifier;
    verifier.NewMatch(kMatch);
    const Round second(2, 40, 2);
    ASSERT_EQ(second.HakemPlace(), 3);
    second.Commit(verifier);
    second.Deal(verifier);
    second.PlayATrick(verifier);
    verifier.Revealed(2, second.seedHex);
    EXPECT_EQ(verifier.mark(), DealVerifier::Verified);
    EXPECT_EQ(verifier.round(), 2);
}

}  // namespace
}  // namespace hokm::client
