// The menu's reward, settings and reminder services on the manual clock,
// without a server: the lucky wheel behind the desktop's rewarded video, the
// settings switches driving the sound service, the daily reminder, and the
// rules the account screens compute locally.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

#include "RecordingPlayer.h"
#include "client/account/DailyReward.h"
#include "client/account/DailyRewardBTN.h"
#include "client/account/LuckyWheel.h"
#include "client/account/PhoneVerify.h"
#include "client/account/ProfileStats.h"
#include "client/account/ProflePanel.h"
#include "client/account/ReferralShare.h"
#include "client/localization/LocalizationManager.h"
#include "client/platform/AppServices.h"
#include "client/platform/DesktopNotifications.h"
#include "client/platform/ShareService.h"
#include "client/platform/StandInAdNetwork.h"
#include "client/shell/AdManager.h"
#include "client/shell/Init.h"
#include "client/shell/Menu.h"
#include "client/shell/NotificationsManager.h"
#include "client/shell/PanelSetting.h"
#include "client/shell/ScreenServices.h"
#include "client/shell/SoundManager.h"
#include "platform/MemoryPrefs.h"
#include "platform/Scheduler.h"

namespace hokm::client {
namespace {

// The app's language tables, read in Persian as on a first start.
std::unique_ptr<AppServices> PersianTexts() {
    // The language number goes into the prefs before AppServices takes ownership of them, so the
    // service finds it there from its first read.
    auto prefs = std::make_unique<MemoryPrefs>();
    prefs->SetInt(LocalizationManager::kLanguageKey, 1);
    return std::make_unique<AppServices>(std::move(prefs));
}

// Time passes in frames of 1/60 s, as in the running game. A last partial frame is run in full, so
// slightly more than asked can pass: 0.02 s takes two ticks, 0.033 s in all.
void Advance(hokm::Scheduler& scheduler, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) scheduler.Tick(1.0 / 60);
}

// Joins the wheel's collaborators on one scheduler and one set of prefs, so a single Advance moves
// the video's preparation, its playing and the spin together. Each test builds its own wheel from
// the filled ScreenServices.
class WheelTest : public ::testing::Test {
protected:
    WheelTest() {
        Menu::Services m;
        m.scheduler = &scheduler;
        m.prefs = &prefs;
        menu = std::make_unique<Menu>(m);
        s.scheduler = &scheduler;
        s.prefs = &prefs;
        s.menu = menu.get();
        s.ads = &ads;
        // Starts the ads without moving the clock, so a test begins with no video ready and has to
        // let kPrepareSeconds pass before one can be shown.
        ads.Start();
    }

    // Declared first, so the Persian texts exist before the menu and the ads are built and outlive
    // both. It brings a scheduler of its own; the tests advance only the one below.
    std::unique_ptr<AppServices> texts = PersianTexts();
    hokm::Scheduler scheduler;
    MemoryPrefs prefs;
    std::unique_ptr<Menu> menu;
    // Members are built in the order of declaration: the network needs the scheduler above it, and
    // the ad manager needs the network. Moving either line up would hand over an object not yet
    // built.
    StandInAdNetwork network{scheduler};
    AdManager ads{network, "app-id", "placement-id"};
    ScreenServices s;
};

TEST_F(WheelTest, TheWheelSpinsOnlyAfterAVideoWatchedToTheEndAndOncePerOpening) {
    LuckyWheel wheel(s);
    wheel.Open();
    // With no video to show, the request ends in a message on the menu and nothing starts. The
    // message is hidden again so it doesn't linger into the next steps.
    wheel.SpinWheel();
    EXPECT_EQ(menu->messageTxt(), "تبلیغ وجود ندارد") << "no video prepared yet";
    EXPECT_FALSE(network.showing());
    menu->ShowHideMessage(false);

    // Once the preparation time has run on the shared scheduler, the same call that failed before
    // brings up the video.
    Advance(scheduler, StandInAdNetwork::kPrepareSeconds);
    wheel.SpinWheel();
    ASSERT_TRUE(network.showing());
    Advance(scheduler, 2);
    // Two seconds in, the clip hasn't finished, so closing it earns nothing: the wheel stays still
    // and the spin button remains, which leaves the player free to try again.
    network.Close();  // closed early
    EXPECT_FALSE(network.showing());
    EXPECT_FALSE(wheel.IsSpinning());
    EXPECT_TRUE(wheel.spinBtn());

    Advance(scheduler, StandInAdNetwork::kPrepareSeconds);  // the next video
    wheel.SpinWheel();
    ASSERT_TRUE(network.showing());
    // The extra 0.05 s carries the clock past the clip's last frame. The video then goes away
    // without a Close call, and its completion is what starts the spin and hides the button.
    Advance(scheduler, StandInAdNetwork::kClipSeconds + 0.05);
    EXPECT_FALSE(network.showing());
    EXPECT_TRUE(wheel.IsSpinning());
    EXPECT_FALSE(wheel.spinBtn());
    Advance(scheduler, 1.0);
    EXPECT_TRUE(wheel.IsSpinning()) << "mid-spin at 1 s of 2.5";
    // Together with the second above this makes 2.6 s, just past the 2.5 s the spin takes.
    Advance(scheduler, 1.6);
    EXPECT_FALSE(wheel.IsSpinning());
    const int index = wheel.GetSelectedItem();
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 8);
    // Takes the segment's own angle off the final one, which must leave whole turns. For segment 5
    // after three turns that is (1305 - 45 * 5) / 360 = 3.
    const double turns = (wheel.angle() - 45.0 * index) / 360.0;
    EXPECT_DOUBLE_EQ(turns, std::round(turns)) << "it stops exactly on the segment";
    EXPECT_GE(turns, 3);
    EXPECT_LE(turns, 5);

    // Another video gets time to become ready first, so a wheel that stays still shows the spent
    // spin and not a missing video. Rewarded is also called directly, since a reward arriving
    // after the spin must not turn the wheel again.
    Advance(scheduler, StandInAdNetwork::kPrepareSeconds);
    const double angle = wheel.angle();
    wheel.SpinWheel();
    wheel.Rewarded();
    EXPECT_FALSE(network.showing()) << "the spin button stays hidden";
    EXPECT_EQ(wheel.angle(), angle);
}

// Eight segments are 45 degrees each, so segment 5 lies at 225, and three full turns add 1080,
// giving 1305. The easing must hit 0 and 1 exactly at its ends, or the wheel would jump at the
// start or stop beside its segment.
TEST(LuckyWheelTest, EightSegmentsThreeTurnsToSegmentFiveTurnBy1305Degrees) {
    EXPECT_DOUBLE_EQ(LuckyWheel::TotalRotation(8, 5, 3), 3 * 360 + 225);
    EXPECT_DOUBLE_EQ(LuckyWheel::EaseInOut(0), 0);
    EXPECT_DOUBLE_EQ(LuckyWheel::EaseInOut(0.5), 0.5);
    EXPECT_DOUBLE_EQ(LuckyWheel::EaseInOut(1), 1);
}

// A network whose video stays ready, to see which action a second request keeps.
class ReadyNetwork : public RewardedVideoNetwork {
public:
    // Keeps the callbacks the ad manager hands over, so the test can report a closed video itself,
    // at the moment and with the result it chooses.
    void Configure(const QString&, Events e) override { events = std::move(e); }
    void Prepare(const QString&) override {}
    // Always ready, so no ShowAd call is turned down for want of a video and only the handling of
    // the actions is under test.
    bool IsLoaded(const QString&) const override { return true; }
    void Show(const QString&) override { ++shown; }
    Events events;
    int shown = 0;
};

// Two requests are made before any video closes. The later action replaces the earlier one instead
// of queuing behind it, so a single finished video can't pay out twice.
TEST(AdManagerTest, ASecondRequestKeepsOnlyItsActionAndAnEarlyCloseRunsNone) {
    ReadyNetwork network;
    AdManager ads(network, "app", "placement");
    ads.Start();
    QStringList ran;
    EXPECT_TRUE(ads.ShowAd([&] { ran << "first"; }));
    EXPECT_TRUE(ads.ShowAd([&] { ran << "second"; }));
    // The second argument says whether the video was watched to its end: true runs the waiting
    // action, false further down drops it.
    network.events.closed("placement", true);
    EXPECT_EQ(ran, QStringList{"second"});
    EXPECT_TRUE(ads.ShowAd([&] { ran << "third"; }));
    network.events.closed("placement", false);
    EXPECT_EQ(ran, QStringList{"second"});
    // Show was reached for each of the three requests, including the one whose action was replaced
    // and the one closed early.
    EXPECT_EQ(network.shown, 3);
}

// Each switch is the opposite of a mute: on means the stored number is 0. A press has to reach the
// saved setting, the sound service and the mixer level alike, so all three are compared, and the
// second press must bring each of them back.
TEST(PanelSettingTest, EachSwitchFlipsItsMuteAndTwoPressesRestoreTheSound) {
    MemoryPrefs prefs;
    SoundManager sound(prefs, std::make_unique<RecordingPlayer>(), std::make_unique<RecordingPlayer>());
    sound.Start();
    ScreenServices s;
    s.prefs = &prefs;
    s.sound = &sound;
    PanelSetting panel(s);
    panel.Open();
    EXPECT_TRUE(panel.musicOn());
    EXPECT_TRUE(panel.sfxOn());

    panel.OnBTN_Music();
    EXPECT_FALSE(panel.musicOn());
    EXPECT_EQ(prefs.GetInt("MuteMusic"), 1);
    EXPECT_TRUE(sound.musicMuted());
    // Muting pulls the music level below -40, and unmuting returns it to exactly 0, not to some
    // level near it.
    EXPECT_LT(sound.mixer().GetFloat("MusicVolume"), -40.0f);
    EXPECT_TRUE(panel.sfxOn()) << "the other switch stays";
    panel.OnBTN_Music();
    EXPECT_TRUE(panel.musicOn());
    EXPECT_EQ(prefs.GetInt("MuteMusic"), 0);
    EXPECT_FLOAT_EQ(sound.mixer().GetFloat("MusicVolume"), 0.0f);

    // The effects switch has its own key and its own mixer value, so it is pressed through the
    // same round trip separately.
    panel.OnBTN_Sfx();
    EXPECT_FALSE(panel.sfxOn());
    EXPECT_TRUE(sound.sfxMuted());
    panel.OnBTN_Sfx();
    EXPECT_EQ(prefs.GetInt("MuteSfx"), 0);
    EXPECT_FLOAT_EQ(sound.mixer().GetFloat("SFXVolume"), 0.0f);
}

// A share sheet that only keeps what was copied.
class CopyingShare : public ShareService {
public:
    void ShareText(const QString&, const QString&, const QString&) override {}
    void CopyToClipboard(const QString& text) override { copied << text; }
    void ShowToast(const QString&) override {}
    QStringList copied;
};

TEST(PanelSettingTest, ThePagesOpenInTheBrowserOrWithoutOneTheirAddressIsCopiedWithANotice) {
    // Held only for its language tables, which supply the Persian notice expected at the end.
    std::unique_ptr<AppServices> texts = PersianTexts();
    hokm::Scheduler scheduler;
    MemoryPrefs prefs;
    Menu::Services m;
    m.scheduler = &scheduler;
    m.prefs = &prefs;
    Menu menu(m);
    CopyingShare share;
    bool browser = true;
    QStringList opened;
    ScreenServices s;
    s.scheduler = &scheduler;
    s.prefs = &prefs;
    s.menu = &menu;
    s.share = &share;
    s.supportPage = "https://example.org/support";
    s.socialPage = "https://example.org/social";
    // Notes each address asked for and answers with the current value of browser. That flag is
    // captured by reference, so setting it to false later makes the next page fail to open.
    s.openUrl = [&](const QUrl& url) {
        opened << url.toString();
        return browser;
    };
    PanelSetting panel(s);

    // The browser took the page, so the fallback must stay quiet: nothing copied and no notice.
    panel.OnBtn_Support();
    EXPECT_EQ(opened, QStringList{"https://example.org/support"});
    EXPECT_TRUE(share.copied.isEmpty());
    EXPECT_TRUE(menu.notifTxt().isEmpty());

    // From here openUrl reports failure, so the address goes to the clipboard and the menu tells
    // the player about it.
    browser = false;
    panel.OnBtn_Insta();
    EXPECT_EQ(share.copied, QStringList{"https://example.org/social"});
    EXPECT_EQ(menu.notifTxt(), "مرورگری برای باز کردن صفحه پیدا نشد؛ نشانی آن کپی شد");
}

// A notification server that answers, and remembers what it showed.
class RecordingBus : public NotificationBus {
public:
    explicit RecordingBus(bool available) : available_(available) {}
    Task<bool> Available() override { co_return available_; }
    std::optional<std::uint32_t> Notify(const QString& title, const QString& text) override {
        shown.push_back(title + ": " + text);
        // Ids count up from 1, so the first message shown is number 1. The reminder test relies on
        // this when it looks for the id that was closed.
        return static_cast<std::uint32_t>(shown.size());
    }
    void Close(std::uint32_t id) override { closed.push_back(id); }
    QStringList shown;
    std::vector<std::uint32_t> closed;

private:
    bool available_;
};

TEST(NotificationsManagerTest, EachStartMovesTheOneReminderToTheSameTimeNextDay) {
    const std::unique_ptr<AppServices> texts = PersianTexts();
    QTemporaryDir dir;
    const QString store = dir.filePath("reminders.json");
    // The clock lambdas capture this variable by reference, so changing it moves the time for the
    // notifications and the reminders at once.
    QDateTime now(QDate(2026, 12, 23), QTime(20, 0));
    hokm::Scheduler scheduler;
    {
        // A separate scope stands for an earlier run: this object is gone before the next one
        // reads the same store file. Its reminder is due at 21:00, an hour after the present.
        DesktopNotifications older(std::make_unique<RecordingBus>(true), store, [&] { return now; });
        older.Schedule("Velmora", "an older reminder", now.addSecs(3600));
    }
    auto bus = std::make_unique<RecordingBus>(true);
    // The reference is taken before ownership moves on, and it stays valid only as long as
    // notifications lives.
    RecordingBus& shown = *bus;
    DesktopNotifications notifications(std::move(bus), store, [&] { return now; });
    ASSERT_EQ(notifications.scheduled().size(), 1u) << "kept across runs";
    NotificationsManager reminders(scheduler, notifications, [&] { return now; });
    reminders.Start();
    // Start's work finishes on the scheduler, so the queue is run dry before the list is read.
    // There is still one entry: the new reminder, due at 20:00 the next day, took the place of the
    // older one.
    scheduler.RunUntilIdle();
    ASSERT_EQ(notifications.scheduled().size(), 1u);
    EXPECT_EQ(notifications.scheduled()[0].fireAt, QDateTime(QDate(2026, 12, 24), QTime(20, 0)));
    EXPECT_EQ(notifications.scheduled()[0].text, "الان وقتشه یه دست حکم بزنی!");

    // One day on, the clock stands exactly at the due time, which already counts as due. Showing
    // the reminder also takes it off the schedule.
    now = now.addDays(1);
    notifications.ShowDue();
    EXPECT_EQ(shown.shown, QStringList{"Velmora: الان وقتشه یه دست حکم بزنی!"});
    EXPECT_TRUE(notifications.scheduled().empty());
    reminders.SetDailyNotif();
    EXPECT_EQ(shown.closed, std::vector<std::uint32_t>{1}) << "the shown one is removed";
    EXPECT_EQ(notifications.scheduled().size(), 1u);
}

TEST(NotificationsManagerTest, WithoutPermissionNothingIsScheduled) {
    QTemporaryDir dir;
    hokm::Scheduler scheduler;
    // This bus answers that it isn't available, which counts as having no permission, so Start
    // must leave the schedule empty.
    DesktopNotifications notifications(std::make_unique<RecordingBus>(false), dir.filePath("r.json"));
    NotificationsManager reminders(scheduler, notifications);
    reminders.Start();
    scheduler.RunUntilIdle();
    EXPECT_TRUE(notifications.scheduled().empty());
}

TEST(AccountRulesTest, TheLocalChecksOfTheAccountScreens) {
    const std::unique_ptr<AppServices> texts = PersianTexts();
    // The parts come without leading zeros and the spare 400 ms are dropped. A full day reads as
    // 24 hours and doesn't wrap to zero.
    EXPECT_EQ(DailyRewardBTN::CountdownText((5 * 3600 + 3 * 60 + 9) * 1000 + 400), "5:3:9");
    EXPECT_EQ(DailyRewardBTN::CountdownText(86400000), "24:0:0");
    // Counts start at 1 while the days start at 0 and repeat every 30: 31 gives (31 - 1) % 30 = 0,
    // and 999 gives 998 % 30 = 8. A count of 0 falls on day 0 as well, not on a negative day.
    for (auto [dayofreward, day] : {std::pair{0, 0}, {1, 0}, {2, 1}, {30, 29}, {31, 0}, {999, 8}})
        EXPECT_EQ(DailyReward::RewardDayOf(dayofreward, 30), day) << dayofreward;

    // The price climbs 20, 50, 100 from a count of 2 and stays at 100 from 4 on, however high the
    // count gets.
    for (auto [changename, price] : {std::pair{0, 0}, {1, 0}, {2, 20}, {3, 50}, {4, 100}, {7, 100}, {999, 100}})
        EXPECT_EQ(ProflePanel::NamePrice(changename), price) << changename;
    EXPECT_FALSE(ProflePanel::HasForbiddenCharacter("رضا 2"));
    EXPECT_TRUE(ProflePanel::HasForbiddenCharacter("a`b"));

    // Three wins in four games are 75%, and one in three is shown as 33%. With no games the rate
    // is 0%, so the division by zero has to be avoided.
    for (auto [wins, losses, rate] : {std::tuple{3, 1, "75%"}, {1, 2, "33%"}, {0, 0, "0%"}}) {
        const ProfileStats stats =
            ProfileStats::FromWinLoseString(QStringLiteral("%1-%2-0-0-0-0-0-0-0-0").arg(wins).arg(losses));
        EXPECT_EQ(stats.winRate, rate);
        EXPECT_EQ(stats.games, wins + losses);
    }

    // The first number is one digit short. The last has the right eleven digits but starts with 98
    // instead of 09.
    EXPECT_FALSE(PhoneVerify::IsMobileNumber("0912123456"));
    EXPECT_TRUE(PhoneVerify::IsMobileNumber("09121234567"));
    EXPECT_FALSE(PhoneVerify::IsMobileNumber("98912123456"));
    // Persian and Arabic digits have different code points, and the sample mixes both. The
    // surrounding spaces must go too.
    EXPECT_EQ(PhoneVerify::LatinDigits(" ۰۹۱۲٣ "), "09123");

    // The code is the id's first eight characters, here everything before its first hyphen.
    EXPECT_EQ(ReferralShare::CodeOf("3f2a9c1e-77b0-4c1d-9e2f-0a1b2c3d4e5f"), "3f2a9c1e");
    EXPECT_EQ(ReferralShare::InvitationText("Kandorel", "3f2a9c1e", "https://x.example/d"),
              "بیا تو بازی Kandorel! 🎮\n\nکد دعوت من اینه: 3f2a9c1e\n300 سکه جایزه میگیری!\n\nدریافت از: "
              "https://x.example/d");
}

// The language's own words: the duration, and the invitation with its line breaks.
TEST(AccountRulesTest, TheDurationAndTheInvitationReadInEnglish) {
    using namespace std::chrono_literals;
    AppServices services(std::make_unique<MemoryPrefs>());  // English, as a test's own services start
    // The 48 hours become two days with no hours left, and the empty hour part still leaves its
    // space, hence the double one after 2d. The empty minutes after 1h do the same.
    EXPECT_EQ(Init::timeSpanToStringWithDay(48h + 5min + 7s, true), "2d  5m 7s ");
    EXPECT_EQ(Init::timeSpanToStringWithDay(1h, false), "1h  ");
    EXPECT_EQ(ReferralShare::InvitationText("Kandorel", "3f2a9c1e", "https://x.example/d"),
              "Come and play Kandorel! 🎮\n\nMy invitation code: 3f2a9c1e\nYou get 300 coins!\n\nGet it from: "
              "https://x.example/d");
}

}  // namespace
}  // namespace hokm::client
