/*
 * Derives a round's deal from a 32-byte seed and checks a player's observation against it.
 * DealCommitment binds the seed to a match and round, DealStream turns the seed into a repeatable
 * sequence of draws, and RecomputeDeal feeds that stream to a RoundEngine to obtain the deck and
 * hands. CheckDeal ties these together and reports the first check that fails. The order and
 * number of draws are part of the result, so an extra or moved draw changes the cards that follow.
 */
#include "protocol/DealProof.h"

#include <algorithm>
#include <cctype>

#include "platform/Hmac.h"
#include "rules/RoundEngine.h"

namespace hokm::protocol {

namespace {

// Answers 0..15 for either letter case and -1 for any other character, so callers must test the
// sign before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The view points into the seed itself, so it must not outlive it; DealStream and DealCommitment
// copy the bytes into strings of their own.
std::string_view Bytes(const DealSeed& seed) {
    return std::string_view(reinterpret_cast<const char*>(seed.data()), seed.size());
}

bool SameFace(const Card& a, const Card& b) { return a.CardSuit == b.CardSuit && a.CardRank == b.CardRank; }

std::string Describe(const Card& card) { return card.GetSpriteName(); }

// The same cards, whatever their order.
bool SameCards(std::vector<Card> a, std::vector<Card> b) {
    // Suit times 16 plus rank orders the cards without collisions as long as rank values stay
    // within 0..15.
    auto key = [](const Card& c) { return static_cast<int>(c.CardSuit) * 16 + static_cast<int>(c.CardRank); };
    auto byKey = [&](const Card& x, const Card& y) { return key(x) < key(y); };
    std::sort(a.begin(), a.end(), byKey);
    std::sort(b.begin(), b.end(), byKey);
    // Passing both end iterators makes lists of different length unequal, so a missing, extra or
    // repeated card is noticed.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameFace);
}

DealCheck Fail(DealVerdict verdict, std::string detail) { return DealCheck{verdict, std::move(detail)}; }

}  // namespace

DealSeed DrawDealSeed(RandomSource& source) {
    DealSeed seed{};
    for (auto& byte : seed) byte = static_cast<std::uint8_t>(source.NextBelow(256));
    return seed;
}

std::string DealSeedHex(const DealSeed& seed) { return ToHex(Bytes(seed)); }

std::optional<DealSeed> ParseDealSeed(std::string_view hex) {
    if (hex.size() != kDealSeedSize * 2) return std::nullopt;
    DealSeed seed{};
    for (std::size_t i = 0; i < kDealSeedSize; ++i) {
        int high = HexDigit(hex[2 * i]);
        int low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        seed[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return seed;
}

std::string DealCommitment(const DealSeed& seed, std::string_view matchId, int round) {
    std::string data(Bytes(seed));
    // The id needs no length mark, because the seed before it and the round after it have fixed
    // sizes.
    data.append(matchId);
    // Shifting an unsigned value gives the same four bytes for any round; round 1 appends 00 00 00
    // 01.
    const auto r = static_cast<std::uint32_t>(round);
    for (int shift = 24; shift >= 0; shift -= 8) data.push_back(static_cast<char>((r >> shift) & 0xff));
    return Sha256Hex(data);
}

DealStream::DealStream(const DealSeed& seed) : key_(Bytes(seed)) {}

std::uint32_t DealStream::NextWord() {
    // block_ starts empty, so the first call lands here too and computes block 0; after that a new
    // block is made once the current one is used up.
    if (used_ + 4 > block_.size()) {
        std::string counter(8, '\0');
        for (int i = 0; i < 8; ++i) counter[7 - i] = static_cast<char>((counter_ >> (8 * i)) & 0xff);
        ++counter_;
        block_ = HmacSha256(key_, counter);
        used_ = 0;
    }
    std::uint32_t word = 0;
    // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended over the
    // bits already gathered.
    for (int i = 0; i < 4; ++i) word = (word << 8) | static_cast<unsigned char>(block_[used_ + i]);
    used_ += 4;
    return word;
}

std::uint32_t DealStream::NextBelow(std::uint32_t bound) {
    // 2^32 does not fit in 32 bits, hence the wider type. For bound 52 the remainder is 48, so
    // limit is 4294967248 and the top 48 words are drawn again. bound must not be 0.
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t limit = range - range % bound;  // words at or above are rejected, so no residue is favoured
    for (;;) {
        const std::uint32_t word = NextWord();
        if (word < limit) return word % bound;
    }
}

RecomputedDeal RecomputeDeal(const DealSeed& seed, std::optional<int> hakem) {
    DealStream stream(seed);
    RecomputedDeal deal;
    // The hakem draw has to come before StartRound uses the stream. With a hakem given no draw is
    // spent, so the same seed shuffles differently in the two cases.
    deal.hakem = hakem ? *hakem : stream.DrawFirstHakem();
    RoundEngine engine(DealStyle::Server());
    engine.NewGame(deal.hakem, 7);
    engine.StartRound(stream);
    // The deck is copied before DealAvailable hands the cards out.
    for (const CardPtr& card : engine.Undealt()) deal.deck.push_back(*card);
    engine.DealAvailable();
    for (int seat = 0; seat < 4; ++seat) {
        for (const CardPtr& card : engine.Hand(seat)) deal.hands[static_cast<std::size_t>(seat)].push_back(*card);
    }
    return deal;
}

DealCheck CheckDeal(const DealObservation& seen) {
    const std::optional<DealSeed> seed = ParseDealSeed(seen.seed);
    if (!seed) return Fail(DealVerdict::MalformedSeed, "the revealed seed is not 64 hex digits");
    std::string commitment = seen.commitment;
    // DealCommitment answers lowercase hex, so a commitment received in uppercase must be folded
    // before comparing.
    std::transform(commitment.begin(), commitment.end(), commitment.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (commitment != DealCommitment(*seed, seen.matchId, seen.round))
        return Fail(DealVerdict::CommitmentMismatch, "the seed does not match the commitment of round " +
                                                         std::to_string(seen.round));
    const bool firstRound = seen.round == 1;
    // From round 2 on the announced hakem is passed in and comes back unchanged, so the hakem
    // check below can fail in round 1 alone.
    const RecomputedDeal deal = RecomputeDeal(*seed, firstRound ? std::nullopt : std::optional<int>(seen.hakem));
    if (deal.hakem != seen.hakem)
        return Fail(DealVerdict::HakemMismatch, "the seed draws seat " + std::to_string(deal.hakem) + " as hakem, not " +
                                                    std::to_string(seen.hakem));
    // The range test must stay first: it short-circuits before ownSeat is used as an index.
    if (seen.ownSeat < 0 || seen.ownSeat > 3 || !SameCards(seen.ownHand, deal.hands[static_cast<std::size_t>(seen.ownSeat)]))
        return Fail(DealVerdict::HandMismatch, "the hand dealt is not the one the seed deals");
    for (const SeatCard& play : seen.played) {
        const bool dealtThere = play.seat >= 0 && play.seat < 4 &&
                                std::any_of(deal.hands[static_cast<std::size_t>(play.seat)].begin(),
                                            deal.hands[static_cast<std::size_t>(play.seat)].end(),
                                            [&](const Card& c) { return SameFace(c, play.card); });
        if (!dealtThere)
            return Fail(DealVerdict::PlayedCardMismatch, "seat " + std::to_string(play.seat) + " played " +
                                                             Describe(play.card) + ", which the seed did not deal it");
    }
    // A default DealCheck is Verified with no detail.
    return {};
}

}  // namespace hokm::protocol
