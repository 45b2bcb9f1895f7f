/*
 * Checks how Init invents the computer players: the pools of names and avatars, the random choice
 * for four slots, and the lookups that turn an id such as ai_3 into a name, level and avatar. The
 * choice is kept in static fields of Init, which the lookups read later, so the tests can fill
 * those fields directly and must put the matchmaking flag back.
 */
#include "client/shell/Init.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/Random.h"

namespace hokm::client {
namespace {

bool In(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}
bool In(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

TEST(InitBots, NicknameAndAvatarPools) {
    EXPECT_EQ(Init::femaleBotNames.size(), 36u);
    EXPECT_EQ(Init::maleBotNames.size(), 37u);
    // A set drops duplicates, so equal sizes prove that no name occurs twice within a pool. Some
    // names do stand in both pools, and so do avatars 3, 11, 12 and 15.
    EXPECT_EQ(std::set<std::string>(Init::femaleBotNames.begin(), Init::femaleBotNames.end()).size(), 36u);
    EXPECT_EQ(std::set<std::string>(Init::maleBotNames.begin(), Init::maleBotNames.end()).size(), 37u);
    for (const char* shared : {"کاربر12456", "کاربر65412", "کاربر98565", "کاربر14587", "کاربر69874", "کاربر12365",
                               "کاربر69854"}) {
        EXPECT_TRUE(In(Init::femaleBotNames, shared)) << shared;
        EXPECT_TRUE(In(Init::maleBotNames, shared)) << shared;
    }
    for (const auto& name : Init::femaleBotNames) EXPECT_FALSE(name.empty());
    EXPECT_EQ(Init::femaleAvatarIds, (std::vector<int>{1, 3, 4, 7, 9, 11, 12, 14, 15}));
    EXPECT_EQ(Init::maleAvatarIds, (std::vector<int>{0, 2, 3, 5, 6, 8, 10, 11, 12, 13, 15}));
}

TEST(InitBots, EachSlotGetsANameAndAvatarOfOneGenderAndALevelOneToSix) {
    // A fixed seed makes the 800 draws repeat on each run, so the checks on their spread can't
    // fail by chance.
    UniformRandom::Seed(11);
    std::set<int> levels;
    std::set<std::string> names;
    for (int search = 0; search < 200; ++search) {
        Init::SelectBotNamesAndAvatars();
        for (int slot = 0; slot < 4; ++slot) {
            const std::string& name = Init::selectedBotNames[slot];
            int avatar = Init::selectedBotAvatars[slot];
            // Name and avatar must fit the same gender. Testing them separately would let a female
            // name with a male avatar pass.
            bool female = In(Init::femaleBotNames, name) && In(Init::femaleAvatarIds, avatar);
            bool male = In(Init::maleBotNames, name) && In(Init::maleAvatarIds, avatar);
            EXPECT_TRUE(female || male) << name << " / " << avatar;
            EXPECT_GE(Init::botLvls[slot], 1);
            EXPECT_LE(Init::botLvls[slot], 6);
            levels.insert(Init::botLvls[slot]);
            names.insert(name);
        }
    }
    EXPECT_EQ(levels.size(), 6u);
    // The larger pool has 37 names, so more than 40 different ones can't come from one pool.
    EXPECT_GT(names.size(), 40u) << "both pools are drawn from";
}

TEST(InitBots, LookupsBySlotAndTheMatchmakingFlag) {
    Init::selectedBotNames = {"n1", "n2", "n3", "n4"};
    Init::selectedBotAvatars = {10, 11, 12, 13};
    Init::botLvls = {1, 2, 3, 4};
    for (bool matchmaking : {true, false}) {
        Init::isMatchmakingGame = matchmaking;
        // Slots count from 1 and the lists from 0, so ai_3 reads index 2. Outside matchmaking the
        // id itself serves as the name, while level and avatar are looked up either way.
        EXPECT_EQ(Init::GetBotName("ai_3"), matchmaking ? "n3" : "ai_3");
        EXPECT_EQ(Init::GetBotLvl("ai_2"), 2);
        EXPECT_EQ(Init::GetBotAvatarIndex("ai_2"), 11);
        EXPECT_EQ(Init::GetBotAvatarIndex("ai_4_x"), 13) << "only the second piece counts";
    }
}

TEST(InitBots, IdsThatNameNoSlotFallBackToDefaults) {
    Init::isMatchmakingGame = true;
    // Covers slots just outside 1 to 4, numbers missing or followed by letters, a foreign or
    // upper-case prefix, and the empty id. None may index the lists; the id comes back as the
    // name, with the default level and avatar.
    for (const char* id : {"ai_0", "ai_5", "ai_", "ai_x", "ai_2x", "ai_-1", "player_2", "", "ai", "AI_1"}) {
        EXPECT_EQ(Init::GetBotName(id), id);
        EXPECT_EQ(Init::GetBotLvl(id), Init::kDefaultBotLevel) << id;
        EXPECT_EQ(Init::GetBotAvatarIndex(id), Init::kDefaultBotAvatar) << id;
    }
    // The flag is static and would carry over into the tests that follow.
    Init::isMatchmakingGame = false;
}

}  // namespace
}  // namespace hokm::client
