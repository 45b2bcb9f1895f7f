/*
 * Checks that equal seeds give equal streams, that a seeded shuffle uses up its generator exactly
 * as single draws do, that integer ranges leave out their upper end, and that random names keep to
 * lower-case letters and digits.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace hokm {
namespace {

TEST(Random, SeededStreamsRepeatAndStayInBounds) {
    SeededRandom a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        auto x = a.NextBelow(52);
        EXPECT_EQ(x, b.NextBelow(52));
        EXPECT_LT(x, 52u);
        differs |= x != c.NextBelow(52);
    }
    EXPECT_TRUE(differs);
}

// Draws through NextBelow alone, as any source without its own shuffle.
class PerDrawSource : public RandomSource {
public:
    explicit PerDrawSource(std::uint64_t seed) : inner_(seed) {}
    std::uint32_t NextBelow(std::uint32_t bound) override { return inner_.NextBelow(bound); }

private:
    SeededRandom inner_;
};

TEST(Random, TheSeededShuffleMakesTheSameDrawsAsOneDrawAtATime) {
    SeededRandom whole(5);
    PerDrawSource perDraw(5);
    // Both generators run on from size to size, so one draw too many at any size would also upset
    // the later ones. Sizes 0 and 1 have nothing to swap.
    for (std::size_t size : {0u, 1u, 2u, 13u, 52u}) {
        std::vector<std::uint8_t> a(size), b(size);
        for (std::size_t i = 0; i < size; ++i) a[i] = b[i] = static_cast<std::uint8_t>(i);
        whole.ShuffleOrder(a);
        perDraw.ShuffleOrder(b);
        EXPECT_EQ(a, b) << size;
    }
    EXPECT_EQ(whole.NextBelow(1000), perDraw.NextBelow(1000)) << "the generator moved on by as many draws";
}

TEST(Random, UniformRangeCoversEveryValue) {
    UniformRandom::Seed(1);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        int v = UniformRandom::Range(1, 7);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    // The upper bound 7 is left out, so the values are 1 to 6.
    EXPECT_EQ(seen.size(), 6u);
}

TEST(Random, CryptoNamesUseTheAlphabet) {
    CryptoRandom r;
    std::string name = r.AlphaNumeric(8);
    EXPECT_EQ(name.size(), 8u);
    for (char ch : name) EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'));
    EXPECT_NE(r.AlphaNumeric(16), r.AlphaNumeric(16));
}

}  // namespace
}  // namespace hokm
