// The packed profile record, the win/loss counters, trophies, and what a
// profile write sends.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "client/account/ProfileRecord.h"
#include "client/account/ProfileService.h"
#include "client/account/UserProfile.h"
#include "client/server/RandomHelper.h"

namespace hokm::client {
namespace {

TEST(ProfileRecordTest, PacksSevenFieldsAndReadsShortRecordsWithDefaults) {
    // Seven fields joined by bars; the last one is itself ten counters joined by dashes.
    EXPECT_EQ(ProfileRecord::Initial("1").Pack(), "1|@|1|0|0|0|0-0-0-0-0-0-0-0-0-0");
    const ProfileRecord full = ProfileRecord::Unpack("4|@ali|12|900|5|1|3-5-0-0-1-2-0-0-0-0");
    EXPECT_EQ(full[ProfileRecord::avatarID], "4");
    EXPECT_EQ(full[ProfileRecord::instaID], "@ali");
    EXPECT_EQ(full[ProfileRecord::level], "12");
    EXPECT_EQ(full[ProfileRecord::vip], "1");
    EXPECT_EQ(full.Pack(), "4|@ali|12|900|5|1|3-5-0-0-1-2-0-0-0-0");
    EXPECT_EQ(ProfileRecord::Unpack("").Pack(), ProfileRecord::Initial("0").Pack());
    // The two fields given are kept and the five missing ones take the initial values: level 1,
    // three zeros and ten zero counters.
    EXPECT_EQ(ProfileRecord::Unpack("7|@x").Pack(), "7|@x|1|0|0|0|0-0-0-0-0-0-0-0-0-0");
    // Fields are held as plain text: the seventh stays "7", with no check at this point that it is
    // a list of ten counters.
    EXPECT_EQ(ProfileRecord::Unpack("1|2|3|4|5|6|7|8|9").Pack(), "1|2|3|4|5|6|7") << "extra fields are dropped";
}

TEST(ProfileRecordTest, WinsAndLossesAddToTheTotalsAndTheStakesPair) {
    struct Case {
        const char* before;
        int win, lose, stake;
        const char* after;
    };
    // The ten counters are five win-loss pairs: the totals, then one pair for each stake from 1 to
    // 4, so stake 2 is the third pair. Stakes 0 and 5 have no pair and change the totals alone. In
    // the first row, win 1 and lose -1 turn the totals 3-5 into 4-4 and the stake's 1-2 into 2-1.
    const Case cases[] = {
        {"3-5-0-0-1-2-0-0-0-0", 1, -1, 2, "4-4-0-0-2-1-0-0-0-0"},  // the counted loss becomes a win
        {"0-0-0-0-0-0-0-0-0-0", 0, 1, 4, "0-1-0-0-0-0-0-0-0-1"},
        {"2-2-1-1-0-0-1-1-0-0", 0, 1, 0, "2-3-1-1-0-0-1-1-0-0"},   // a custom table: totals only
        {"2-2-1-1-0-0-1-1-0-0", 1, 0, 5, "3-2-1-1-0-0-1-1-0-0"},
        {"0-0-0-0-0-0-0-0-0-0", 1, -1, 1, "1-0-1-0-0-0-0-0-0-0"},  // never below zero
    };
    for (const Case& c : cases) {
        auto record = WinLoseRecord::Parse(c.before);
        // Parse gives an empty optional for text it refuses, so this has to stop the test before
        // the record is dereferenced.
        ASSERT_TRUE(record.has_value()) << c.before;
        record->Add(c.win, c.lose, c.stake);
        EXPECT_EQ(record->ToString(), c.after) << c.before;
    }
    // Ten plain numbers are required. Too few or too many parts, a letter, an empty part from a
    // doubled or trailing dash, and a leading space each make the whole text invalid; nothing is
    // read in part.
    for (const char* bad : {"", "1-2-3", "0-0-0-0-0-0-0-0-0-0-0", "0-0-0-0-x-0-0-0-0-0", "0--0-0-0-0-0-0-0-0",
                            "0-0-0-0-0-0-0-0-0-0-", " 0-0-0-0-0-0-0-0-0-0"}) {
        EXPECT_FALSE(WinLoseRecord::Parse(bad).has_value()) << bad;
    }
}

TEST(ProfileRecordTest, TrophiesAreTheNumberBeforeTheBar) {
    EXPECT_EQ(TrophyField("12"), "12|x");
    EXPECT_EQ(TrophiesOf("12|x"), 12);
    EXPECT_EQ(TrophiesOf("0|x"), 0);
    EXPECT_EQ(TrophiesOf("7"), 7);
    // Text with no number in front gives nullopt, which callers can tell from a real count of zero
    // ("0|x" above).
    EXPECT_EQ(TrophiesOf("-"), std::nullopt);
    EXPECT_EQ(TrophiesOf("|x"), std::nullopt);
    EXPECT_EQ(TrophiesOf("x|12"), std::nullopt);
}

TEST(ProfileRecordTest, AWriteChangesOnlyWhatItGives) {
    ApiUser current;
    current.username = "AB12CD34";
    current.display_name = "کاربر555";
    current.avatar_url = "3|@ali|12|900|5|1|3-5-0-0-1-2-0-0-0-0";
    // The trophies are kept in the account's timezone field in this "number|x" form, and the
    // packed record in avatar_url.
    current.timezone = "40|x";
    current.location = "IR";

    // The seven packed fields share avatar_url, so changing one means sending the whole record:
    // BuildUpdate takes the other six from the current account. Without the current record a new
    // avatar would wipe the level and counters.
    ProfileUpdate avatar;
    avatar.avatarID = "9";
    const ApiAccountUpdate a = ProfileService::BuildUpdate(avatar, current);
    EXPECT_EQ(a.avatar_url, "9|@ali|12|900|5|1|3-5-0-0-1-2-0-0-0-0");
    EXPECT_FALSE(a.username || a.display_name || a.location || a.timezone || a.lang_tag)
        << "what is not given is left to the server's stored value";

    // A finished game touches two account fields: the counters inside the packed record and the
    // trophies in timezone. The avatar stays 3, since the update above worked on its own copy of
    // the result and left current as it was.
    ProfileUpdate played;
    played.totalTroghy = "50";
    played.winLoseString = "4-4-0-0-2-1-0-0-0-0";
    const ApiAccountUpdate p = ProfileService::BuildUpdate(played, current);
    EXPECT_EQ(p.avatar_url, "3|@ali|12|900|5|1|4-4-0-0-2-1-0-0-0-0");
    EXPECT_EQ(p.timezone, "50|x");

    const ProfileUpdate first = ProfileService::InitialUpdate();
    ASSERT_EQ(first.username.size(), 8u);
    for (char c : first.username) EXPECT_NE(RandomHelper::Chars.find(c), std::string_view::npos) << c;
    EXPECT_EQ(first.displayName.rfind("کاربر", 0), 0u);
    // size() counts the prefix's UTF-8 bytes, as substr does, so the cut falls right after it.
    // stoi throws, failing the test, if no digits follow.
    const int number = std::stoi(first.displayName.substr(std::string("کاربر").size()));
    EXPECT_GE(number, 99);
    EXPECT_LT(number, 999999);
    EXPECT_TRUE(first.avatarID == "0" || first.avatarID == "1");
    const ApiAccountUpdate i = ProfileService::BuildUpdate(first, ApiUser{});
    // The first avatar may be 0 or 1, so the comparison starts after that one character.
    EXPECT_EQ(i.avatar_url->substr(1), "|@|1|0|0|0|0-0-0-0-0-0-0-0-0-0");
    EXPECT_EQ(i.timezone, "0|x");
    EXPECT_FALSE(i.location.has_value()) << "the first write leaves the location empty";
}

TEST(ProfileRecordTest, TheProfileObjectSignalsOnlyWhatChanged) {
    UserProfile profile;
    ApiUser user;
    user.id = "u1";
    user.avatar_url = "3|@ali|12|900|5|1|3-5-0-0-1-2-0-0-0-0";
    // A timezone that holds no trophy number makes the profile report legacyTrophies and a count
    // of 0.
    user.timezone = "-";
    profile.Assign(user);
    EXPECT_TRUE(profile.loaded());
    EXPECT_EQ(profile.avatarID(), 3);
    EXPECT_EQ(profile.level(), 12);
    EXPECT_EQ(profile.coin(), 900);
    EXPECT_TRUE(profile.vip());
    EXPECT_TRUE(profile.legacyTrophies());
    EXPECT_EQ(profile.trophies(), 0);

    // The spies are made after the first Assign, so they count the signals of the second one
    // alone, where just the level differs (12 to 13).
    QSignalSpy level(&profile, &UserProfile::levelChanged);
    QSignalSpy coin(&profile, &UserProfile::coinChanged);
    QSignalSpy avatar(&profile, &UserProfile::avatarIDChanged);
    user.avatar_url = "3|@ali|13|900|5|1|3-5-0-0-1-2-0-0-0-0";
    profile.Assign(user);
    EXPECT_EQ(level.count(), 1);
    EXPECT_EQ(coin.count(), 0);
    EXPECT_EQ(avatar.count(), 0);
}

}  // namespace
}  // namespace hokm::client
