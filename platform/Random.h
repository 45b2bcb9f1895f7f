#pragma once
// Random sources: the engine's shared uniform generator (seedable for tests),
// the clock-seeded generator a deck shuffle makes per call, and a
// cryptographic source for server shuffles and user names.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace hokm {

// A source of uniform integers below a bound.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [0, bound); bound must be at least 1.
    virtual std::uint32_t NextBelow(std::uint32_t bound) = 0;
    // Fisher-Yates from the end: for i from the size down to 2, swaps
    // order[NextBelow(i)] with order[i - 1]. After a throw the order is
    // still a permutation of what it held.
    virtual void ShuffleOrder(std::span<std::uint8_t> order);
};

// Fast seeded generator (xoshiro256**); the same seed gives the same stream.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed);
    std::uint64_t NextU64();
    std::uint32_t NextBelow(std::uint32_t bound) override;
    // The same draws as the base version in one call, the generator's state
    // kept in registers (bench/GameBench.cpp).
    void ShuffleOrder(std::span<std::uint8_t> order) override;
    // Uniform float in [0, 1).
    double NextDouble();

private:
    std::uint64_t s_[4];
};

// A generator seeded from the system clock at construction.
class ClockSeededRandom : public SeededRandom {
public:
    ClockSeededRandom();
};

// The operating system's cryptographic generator (getrandom).
class CryptoRandom : public RandomSource {
public:
    std::uint32_t NextBelow(std::uint32_t bound) override;
    void Fill(void* data, std::size_t size);
    // Lowercase letters and digits, for generated names and ids.
    std::string AlphaNumeric(std::size_t length);
};

// The engine's shared uniform generator.
class UniformRandom {
public:
    static SeededRandom& Shared();
    static void Seed(std::uint64_t seed);
    // Integer in [minInclusive, maxExclusive).
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static double Range(double minInclusive, double maxInclusive);
    static double Value();  // [0, 1)
};

}  // namespace hokm
