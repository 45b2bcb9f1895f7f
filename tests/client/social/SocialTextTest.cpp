// What the social screens write without a server: message lines and their
// age, the player code typed into the search, the server's time form, the
// profile card's figures, the rows' lists.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "client/localization/LocalizationManager.h"
#include "client/online/LbItem.h"
#include "client/platform/AppServices.h"
#include "client/platform/AudioPlayer.h"
#include "client/platform/ObjectListModel.h"
#include "client/shell/Init.h"
#include "client/social/ChatItem.h"
#include "client/social/FriendsPanel.h"
#include "client/social/OthersProfile.h"
#include "client/social/PlayerText.h"
#include "platform/MemoryPrefs.h"

namespace hokm::client {
namespace {

QDateTime At(const char* iso) { return QDateTime::fromString(iso, Qt::ISODate); }

// The app's language tables, read in Persian as on a first start.
std::unique_ptr<AppServices> PersianServices() {
    // The language is stored before the services are built from these preferences. Tests that
    // compare Persian texts hold the result in a local for as long as they read them.
    auto prefs = std::make_unique<MemoryPrefs>();
    prefs->SetInt(LocalizationManager::kLanguageKey, 1);
    return std::make_unique<AppServices>(std::move(prefs));
}

TEST(ChatItemTest, AMessagesAgeIsInWholeDaysHoursOrMinutesElseNow) {
    const std::unique_ptr<AppServices> services = PersianServices();
    const QDateTime created = At("2026-12-23T10:00:00Z");
    struct Case {
        qint64 seconds;
        QString text;
    };
    // The largest whole unit wins and the rest is dropped, never rounded: 3599 seconds are 59
    // minutes, 90 minutes are 1 hour, and 86399 seconds are still 23 hours, one short of a day.
    // Below 60 seconds, and for a message from the future, the text is the word for now.
    const Case cases[] = {
        {-120, "الان"},  // a clock behind the server's
        {30, "الان"},
        {59, "الان"},
        {60, "1 دقیقه پیش"},
        {59 * 60 + 59, "59 دقیقه پیش"},
        {90 * 60, "1 ساعت پیش"},
        {24 * 3600 - 1, "23 ساعت پیش"},
        {24 * 3600, "1 روز پیش"},
        {3 * 24 * 3600 + 5 * 3600, "3 روز پیش"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChatItem::AgeText(created, created.addSecs(c.seconds)), c.text) << c.seconds;
}

TEST(ChatItemTest, TheLineTakesTheMsgTextAndThePlaceholderIsNoLine) {
    const std::unique_ptr<AppServices> services = PersianServices();
    struct Case {
        std::string content;
        QString text;
    };
    // Content that is no JSON, no object, or has no text under "msg" gives an empty line instead
    // of an error. Tags and extra keys are no reason to refuse it, and the tags come through
    // unchanged.
    const Case cases[] = {
        {R"({"msg":"سلام"})", "سلام"},
        {R"({"msg":"<i>x</i>","extra":1})", "<i>x</i>"},
        {R"({"other":"no msg"})", ""},
        {R"({"msg":5})", ""},
        {"not json at all", ""},
        {R"(["msg"])", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ChatItem::MsgOf(c.content), c.text) << c.content;

    ApiUser sender;
    sender.display_name = "رضا";
    sender.avatar_url = "7|@|3|120|0|1|0-0-0-0-0-0-0-0-0-0";
    const QDateTime now = At("2026-12-23T10:00:00Z");
    // The constructor's flag says whose template the line uses: false for another player's, true
    // for the user's own. Set returns false for the five-underscore placeholder, so the caller can
    // leave it out.
    ChatItem placeholder(false);
    EXPECT_FALSE(placeholder.Set(R"({"msg":"_____"})", &sender, "2026-12-23T09:00:00Z", now));
    ChatItem theirs(false);
    // Sent at 09:00 and read at 10:00, the line is exactly 3600 seconds old, the first second that
    // counts as an hour. The own line below is 30 seconds old.
    ASSERT_TRUE(theirs.Set(R"({"msg":"hi"})", &sender, "2026-12-23T09:00:00Z", now));
    EXPECT_EQ(theirs.nameTxt(), "رضا");
    EXPECT_EQ(theirs.avatar(), 7);
    EXPECT_EQ(theirs.timeTxt(), "1 ساعت پیش");
    ChatItem mine(true);
    ASSERT_TRUE(mine.Set(R"({"msg":"hi"})", &sender, "2026-12-23T09:59:30Z", now));
    EXPECT_EQ(mine.nameTxt(), "") << "the user's own template has no name";
    EXPECT_EQ(mine.timeTxt(), "الان");
}

TEST(PlayerCodeTest, ATypedCodeTurnsBackIntoItsNumber) {
    // The numbers with all zeros and all nines after 09 are the ends of the range; a code that
    // lost leading zeros would fail on the first of them.
    for (const char* phone : {"09121234567", "09000000000", "09999999999", "09358642017"}) {
        const QString code = Init::PhoneToString(phone);
        EXPECT_EQ(FriendsPanel::InputToPhone(code), phone) << phone;
        EXPECT_EQ(PlayerText::ShownId(phone), code);
    }
    const QString code = Init::PhoneToString("09121234567");
    // The first two characters are not read; unknown ones are skipped.
    EXPECT_EQ(FriendsPanel::InputToPhone("??" + code.mid(2)), "09121234567");
    // Each character of the code stands for the digit at the same place. Spoiling index 5 drops
    // the 2 there, so 09121234567 comes back as the ten digits 0912134567, with nothing put in the
    // gap.
    EXPECT_EQ(FriendsPanel::InputToPhone(code.left(5) + "#" + code.mid(6)), "0912134567");
    // Only eleven digits starting with 09 are turned into a code. One digit fewer or more, another
    // start, or letters of the same length come back unchanged.
    for (const char* name : {"0912123456", "091212345678", "19121234567", "QWERTYUIOPA", "AB12CD34"})
        EXPECT_EQ(PlayerText::ShownId(name), name) << name;
}

TEST(PlayerTextTest, OnlyTheExactServerTimeFormIsRead) {
    const auto time = PlayerText::ParseUtc("2027-01-01T00:00:00Z");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->toMSecsSinceEpoch(), At("2027-01-01T00:00:00Z").toMSecsSinceEpoch());
    // In turn: no Z, a space for the T, a fraction of a second, month 13, hour 24, nothing at all,
    // and a word. Each must give no time, not a nearby guess.
    for (const char* bad : {"2027-01-01T00:00:00", "2027-01-01 00:00:00Z", "2027-01-01T00:00:00.5Z",
                            "2027-13-01T00:00:00Z", "2027-01-01T24:00:00Z", "", "yesterday"})
        EXPECT_FALSE(PlayerText::ParseUtc(bad)) << bad;
}

// A player as the server would send it. The game record travels in the avatar field and the
// trophies in the timezone field, as the number before the bar, so the defaults mean 12 trophies
// and a plain user name.
ApiUser Profile(std::string record, std::string timezone = "12|x", std::string username = "AB12CD34") {
    ApiUser user;
    user.id = "u1";
    user.username = std::move(username);
    user.display_name = "مینا";
    user.avatar_url = std::move(record);
    user.timezone = std::move(timezone);
    user.create_time = "2026-12-20T10:00:00Z";
    return user;
}

TEST(OthersProfileTest, TheCardShowsTheGameRecordTrophiesIdAndAge) {
    const QDateTime now = At("2026-12-23T12:30:45Z");
    struct Case {
        std::string winLose;
        QString wins, games, rate;
    };
    // Games are wins plus losses, the first two counters, and the rate is a whole percentage with
    // the fraction dropped: 1 of 3 is 33%. No games give 0% instead of a division by zero, and the
    // third counter, 7 in the last case, adds no games.
    const Case cases[] = {
        {"3-1-0-0-0-0-0-0-0-0", "3", "4", "75%"},
        {"1-2-0-0-0-0-0-0-0-0", "1", "3", "33%"},
        {"0-0-0-0-0-0-0-0-0-0", "0", "0", "0%"},
        {"7-0-7-0-0-0-0-0-0-0", "7", "7", "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winLose);
        const auto card = OthersProfile::CardOf(Profile("5|@|9|100|0|0|" + c.winLose), now);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->winTxt, c.wins);
        EXPECT_EQ(card->totalGamesTxt, c.games);
        EXPECT_EQ(card->winRateTxt, c.rate);
    }
    const auto card = OthersProfile::CardOf(Profile("5|@|9|100|0|0|3-1-0-0-0-0-0-0-0-0"), now);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->idTxt, "ID: AB12CD34");
    EXPECT_EQ(card->displayNameTxt, "مینا");
    EXPECT_EQ(card->avatarImg, 5);
    EXPECT_EQ(card->lvlTxt, "9");
    EXPECT_TRUE(card->cupRow);
    EXPECT_EQ(card->cupTxt, "12");
    // From the 20th at 10:00:00 to the 23rd at 12:30:45 is 3 days, 2 hours, 30 minutes and 45
    // seconds. The seconds are left out, and the space after the last unit is part of the text.
    EXPECT_EQ(card->lifetimeTxt, "3روز 2ساعت 30دقیقه ");

    // A lone "-" hides the trophy row, which differs from a recorded total of zero such as the
    // "0|x" of the next profile.
    const auto legacy = OthersProfile::CardOf(Profile("5|@|9|100|0|0|3-1-0-0-0-0-0-0-0-0", "-"), now);
    ASSERT_TRUE(legacy);
    EXPECT_FALSE(legacy->cupRow) << "no trophy total recorded yet";
    // A verified player's user name is the phone number, so the card must show the code made from
    // it and no part of the number.
    const auto verified = OthersProfile::CardOf(Profile("5|@|9|100|0|0|3-1-0-0-0-0-0-0-0-0", "0|x", "09121234567"), now);
    ASSERT_TRUE(verified);
    EXPECT_EQ(verified->idTxt, "ID: " + Init::PhoneToString("09121234567"));
    EXPECT_FALSE(verified->idTxt.contains("0912"));

    // An incomplete record gives no card at all, not one with gaps: the counters must be there, be
    // numbers and be ten, and the creation time must have its full form.
    EXPECT_FALSE(OthersProfile::CardOf(Profile("5|@|9|100|0|0"), now)) << "no game record";
    EXPECT_FALSE(OthersProfile::CardOf(Profile("5|@|9|100|0|0|x-y"), now));
    EXPECT_FALSE(OthersProfile::CardOf(Profile("5|@|9|100|0|0|3-1"), now)) << "two counters of ten";
    ApiUser badTime = Profile("5|@|9|100|0|0|3-1-0-0-0-0-0-0-0-0");
    badTime.create_time = "2026-12-20";
    EXPECT_FALSE(OthersProfile::CardOf(badTime, now));
}

TEST(OthersProfileTest, AnUnreadableRecordIsNotShown) {
    OthersProfile card(nullptr, nullptr);
    QSignalSpy shown(&card, &OthersProfile::shownChanged);
    card.Show(Profile("broken"));
    EXPECT_FALSE(card.shown());
    card.Show(Profile("5|@|9|100|0|0|3-1-0-0-0-0-0-0-0-0"));
    EXPECT_TRUE(card.shown());
    EXPECT_EQ(card.winRateTxt(), "75%");
    card.OnBTN_Close();
    EXPECT_FALSE(card.shown());
    // One change for opening and one for closing. The broken record raised none, so the card did
    // not even flash open.
    EXPECT_EQ(shown.count(), 2);
}

TEST(LbItemTest, AnEmptyScoreShowsZeroAndTheRowOpensItsPlayer) {
    QStringList opened;
    LbItem row([&opened](const QString& id) { opened << id; });
    // Before Set the row has no player id, so a tap must not reach the callback.
    row.OnBTN_ShowProfile();
    EXPECT_TRUE(opened.isEmpty()) << "an empty row opens nothing";
    row.Set("u7", "نام", "4", "", "3", "12", "1");
    EXPECT_EQ(row.scoreTxt(), "0");
    EXPECT_EQ(row.avatarImg(), 3);
    EXPECT_EQ(row.rankTxt(), "12");
    row.OnBTN_ShowProfile();
    EXPECT_EQ(opened, QStringList{"u7"});
}

TEST(ObjectListModelTest, RowsMoveToTheTopAndLeaveWithoutDisturbingTheOthers) {
    ObjectListModel list;
    QList<QObject*> rows;
    for (int i = 0; i < 4; ++i) {
        rows << new QObject;
        rows.back()->setObjectName(QString::number(i));
        list.Append(rows.back());
    }
    auto names = [&list] {
        QStringList n;
        for (QObject* o : list.items()) n << o->objectName();
        return n;
    };
    // 0 1 2 3 becomes 2 0 1 3. Moving the same row again changes nothing, since it is already on
    // top.
    list.MoveToTop(rows[2]);
    list.MoveToTop(rows[2]);
    EXPECT_EQ(names(), (QStringList{"2", "0", "1", "3"}));
    QObject stranger;
    // An object that is not in the list is ignored by both calls: it is neither added nor the
    // cause of another row's removal.
    list.Remove(&stranger);
    list.MoveToTop(&stranger);
    list.Remove(rows[0]);
    EXPECT_EQ(names(), (QStringList{"2", "1", "3"}));
    // With 0 gone the order is 2 1 3, so index 1 now holds the object named 1, and the model's
    // role must hand out that same pointer.
    EXPECT_EQ(list.data(list.index(1), ObjectListModel::ItemRole).value<QObject*>(), rows[1]);
    list.Clear();
    EXPECT_EQ(list.count(), 0);
}

}  // namespace
}  // namespace hokm::client
