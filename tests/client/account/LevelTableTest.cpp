/*
 * Checks the two level-table functions: one turns each level's XP cost into the running sums at
 * which the levels begin, the other finds the band an XP value falls in.
 */
#include <gtest/gtest.h>

#include "client/account/LevelTable.h"

namespace hokm::client {
namespace {

TEST(LevelTableTest, ThresholdsAreRunningSumsOfTheLevelsXp) {
    // Each entry is the sum of the costs before it: 0, then 100, then 100 + 150. The last cost,
    // 200, is in no sum.
    EXPECT_EQ(BuildLevelReqXp({100, 150, 200}), (QList<int>{0, 100, 250}));
    EXPECT_TRUE(BuildLevelReqXp({}).isEmpty());
}

TEST(LevelTableTest, TheLevelIsTheBandTheXpFallsIn) {
    const QList<int> thresholds{0, 100, 250};
    struct Case {
        int xp;
        LevelInfo level;
    };
    // A threshold belongs to the level it opens: 99 is still level 1, 100 is level 2. From the
    // last threshold (250) on, and below zero, no band matches and the fixed {100, 100, 200} comes
    // back, as it does for an empty table.
    const Case cases[] = {
        {0, {1, 0, 100}},   {99, {1, 0, 100}},      {100, {2, 100, 250}},
        {249, {2, 100, 250}}, {250, {100, 100, 200}}, {-1, {100, 100, 200}},
    };
    for (const Case& c : cases) EXPECT_EQ(GetLevelByXp(thresholds, c.xp), c.level) << c.xp;
    EXPECT_EQ(GetLevelByXp({}, 5), (LevelInfo{100, 100, 200}));
}

}  // namespace
}  // namespace hokm::client
