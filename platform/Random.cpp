/*
 * Draws uniform numbers from a seeded xoshiro256** stream or from getrandom. Both kinds of source
 * turn raw 32-bit draws into bounded ones through Bounded, and the shuffles build on those.
 * UniformRandom forwards to one process-wide generator, so each caller advances the same stream
 * and the results depend on the order of calls after a Seed.
 */
#include "platform/Random.h"

#include <sys/random.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace hokm {
namespace {

// Advances x by reference, so repeated calls give successive outputs. The mixing is one-to-one, so
// the four state words made from one seed all differ, and the state is never all zero, which
// xoshiro could not leave.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// k must lie in 1 to 63; 0 would shift by the full 64 bits, which is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// xoshiro256** step.
std::uint64_t NextXoshiro(std::uint64_t (&s)[4]) {
    std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

// Lemire's nearly divisionless bounded draw, unbiased.
template <class Next>
std::uint32_t Bounded(std::uint32_t bound, Next next) {
    // Returns without drawing, which also keeps a zero bound away from the modulo below.
    if (bound <= 1) return 0;
    std::uint64_t m = static_cast<std::uint64_t>(static_cast<std::uint32_t>(next())) * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        // This is 2^32 mod bound. For bound 6 it is 4, so products whose low half is 0 to 3 are
        // redrawn and each result keeps exactly 715827882 draws.
        std::uint32_t threshold = -bound % bound;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(static_cast<std::uint32_t>(next())) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

template <class Below>
void FisherYates(std::span<std::uint8_t> order, Below below) {
    for (std::size_t i = order.size(); i > 1; --i) {
        const std::size_t k = below(static_cast<std::uint32_t>(i));
        std::swap(order[k], order[i - 1]);
    }
}

}  // namespace

void RandomSource::ShuffleOrder(std::span<std::uint8_t> order) {
    FisherYates(order, [this](std::uint32_t bound) { return NextBelow(bound); });
}

void SeededRandom::ShuffleOrder(std::span<std::uint8_t> order) {
    std::uint64_t s[4] = {s_[0], s_[1], s_[2], s_[3]};
    // Takes the high 32 bits exactly as NextBelow does; a different choice here would break the
    // match with the base version.
    FisherYates(order, [&s](std::uint32_t bound) { return Bounded(bound, [&s] { return NextXoshiro(s) >> 32; }); });
    std::copy(std::begin(s), std::end(s), s_);
}

SeededRandom::SeededRandom(std::uint64_t seed) {
    for (auto& word : s_) word = SplitMix(seed);
}

std::uint64_t SeededRandom::NextU64() { return NextXoshiro(s_); }

std::uint32_t SeededRandom::NextBelow(std::uint32_t bound) {
    return Bounded(bound, [this] { return NextU64() >> 32; });
}

// Keeps 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53 and
// rounding cannot reach 1.
double SeededRandom::NextDouble() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }

ClockSeededRandom::ClockSeededRandom()
    : SeededRandom(static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

void CryptoRandom::Fill(void* data, std::size_t size) {
    auto* p = static_cast<unsigned char*>(data);
    // getrandom may deliver fewer bytes than asked, so the loop continues from where it stopped.
    while (size > 0) {
        ssize_t n = getrandom(p, size, 0);
        if (n < 0) throw std::runtime_error("getrandom failed");
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

std::uint32_t CryptoRandom::NextBelow(std::uint32_t bound) {
    return Bounded(bound, [this] {
        std::uint32_t v;
        Fill(&v, sizeof v);
        return v;
    });
}

std::string CryptoRandom::AlphaNumeric(std::size_t length) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string out(length, 'a');
    // The size less one leaves out the terminating NUL, giving indexes 0 to 35.
    for (auto& c : out) c = kAlphabet[NextBelow(sizeof kAlphabet - 1)];
    return out;
}

SeededRandom& UniformRandom::Shared() {
    static ClockSeededRandom shared;
    return shared;
}

// Replaces only the state inside the shared object, so references from Shared stay valid.
void UniformRandom::Seed(std::uint64_t seed) { Shared() = SeededRandom(seed); }

int UniformRandom::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range gives the minimum and uses up no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint32_t>(maxExclusive - minInclusive);
    return minInclusive + static_cast<int>(Shared().NextBelow(span));
}

double UniformRandom::Range(double minInclusive, double maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Shared().NextDouble();
}

double UniformRandom::Value() { return Shared().NextDouble(); }

}  // namespace hokm
