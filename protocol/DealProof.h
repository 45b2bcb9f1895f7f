#pragma once
// Committed deals: every round of an online match is shuffled from a fresh
// 32-byte seed. Before the deal the server sends the seed's commitment,
// after the round the seed itself; anyone can then recompute the deck and
// the four hands and check what they saw. The server's match, the client's
// verifier and hokm-sim all deal through this one piece (docs/protocol.md,
// "Committed deals", gives the byte layout).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Random.h"
#include "rules/Card.h"

namespace hokm::protocol {

inline constexpr std::size_t kDealSeedSize = 32;
using DealSeed = std::array<std::uint8_t, kDealSeedSize>;

// A fresh seed from the given source (the server passes the cryptographic one).
DealSeed DrawDealSeed(RandomSource& source);
// 64 lowercase hex digits.
std::string DealSeedHex(const DealSeed& seed);
// Exactly 64 hex digits (either case); nothing otherwise.
std::optional<DealSeed> ParseDealSeed(std::string_view hex);

// SHA-256 over seed (32 bytes) || match id (UTF-8) || round (4 bytes, big
// endian), as 64 lowercase hex digits. Rounds count from 1.
std::string DealCommitment(const DealSeed& seed, std::string_view matchId, int round);

// The uniform draws a round takes from its seed: HMAC-SHA256 keyed by the
// seed over an 8-byte big-endian block counter from 0, each block read as
// eight 4-byte big-endian words; a draw below n rejects words at or above
// the largest multiple of n under 2^32 and answers word mod n.
class DealStream : public RandomSource {
public:
    explicit DealStream(const DealSeed& seed);
    std::uint32_t NextBelow(std::uint32_t bound) override;
    // The first round's hakem (seat 0..3): the stream's first draw, before the shuffle.
    int DrawFirstHakem() { return static_cast<int>(NextBelow(4)); }

private:
    std::uint32_t NextWord();

    std::string key_;
    std::uint64_t counter_ = 0;
    std::string block_;
    std::size_t used_ = 0;  // bytes of block_ consumed
};

// A round's whole deal as the server deals it.
struct RecomputedDeal {
    int hakem = 0;                         // seat 0..3 (wire place - 1)
    std::vector<Card> deck;                // 52 cards, top first
    std::array<std::vector<Card>, 4> hands;  // by seat, in deal order
};

// The first round of a match draws its hakem from the seed: pass no hakem.
// Later rounds pass the hakem the rules gave (announced as the leader).
RecomputedDeal RecomputeDeal(const DealSeed& seed, std::optional<int> hakem);

// A card seen played in the round, with its seat (0..3).
struct SeatCard {
    int seat = 0;
    Card card{Suit::Clubs, Rank::Two};
};

// What one player saw of a round.
struct DealObservation {
    std::string matchId;
    int round = 0;
    std::string commitment;  // hex, as received before the deal
    std::string seed;        // hex, as revealed after the round
    int hakem = 0;           // seat of the announced leader
    int ownSeat = 0;
    std::vector<Card> ownHand;     // as dealt, any order
    std::vector<SeatCard> played;  // every card seen played this round
};

enum class DealVerdict {
    Verified,
    MalformedSeed,       // not 64 hex digits
    CommitmentMismatch,  // the seed does not hash to the commitment
    HakemMismatch,       // the first round's hakem is not the one the seed draws
    HandMismatch,        // the hand dealt is not the one the seed deals
    PlayedCardMismatch,  // a seat played a card the seed did not deal it
};

struct DealCheck {
    DealVerdict verdict = DealVerdict::Verified;
    std::string detail;  // which check failed, in English, for logs
    bool Ok() const { return verdict == DealVerdict::Verified; }
};

DealCheck CheckDeal(const DealObservation& seen);

}  // namespace hokm::protocol
