#include "platform/Random.h"

#include <gtest/gtest.h>

#include <set>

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

TEST(Random, UniformRangeCoversEveryValue) {
    UniformRandom::Seed(1);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        int v = UniformRandom::Range(1, 7);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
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
