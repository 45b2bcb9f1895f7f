/*
 * Checks that a protected integer reads back only while its stored text is as it was written, and
 * that unreadable plain integers give the caller's default.
 */
#include <gtest/gtest.h>

#include "platform/MemoryPrefs.h"

namespace hokm {
namespace {

TEST(Prefs, ProtectedIntRoundTripsAndAHandEditReadsAsAbsent) {
    MemoryPrefs prefs;
    prefs.SetProtectionKey("test-key");
    prefs.SetProtectedInt("SelectedCard", 3);
    EXPECT_EQ(prefs.GetProtectedInt("SelectedCard", -1), 3);

    std::string stored = *prefs.GetString("SelectedCard");
    // Only the part before the dot becomes 4; the rest still belongs to 3, so the pair no longer
    // matches and the entry counts as absent.
    prefs.SetString("SelectedCard", "4" + stored.substr(stored.find('.')));
    EXPECT_FALSE(prefs.HasProtectedInt("SelectedCard"));
    EXPECT_EQ(prefs.GetProtectedInt("SelectedCard", -1), -1);

    prefs.SetString("FriendsCount", "12");  // plain value without a tag
    EXPECT_EQ(prefs.GetProtectedInt("FriendsCount", 0), 0);
}

TEST(Prefs, PlainIntsFallBackOnGarbage) {
    MemoryPrefs prefs;
    prefs.SetInt("MuteMusic", 1);
    EXPECT_EQ(prefs.GetInt("MuteMusic"), 1);
    prefs.SetString("Language", "x1");
    EXPECT_EQ(prefs.GetInt("Language", 5), 5);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("MuteMusic"));
}

}  // namespace
}  // namespace hokm
