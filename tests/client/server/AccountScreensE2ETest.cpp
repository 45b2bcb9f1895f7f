// The menu's account screens (daily reward, phone, referral, avatars, card
// designs, name change) driven as a player would, against a real hokm-server
// on a free loopback port with a fresh data folder, on the manual game clock.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "ClientHarness.h"
#include "ServerProcess.h"
#include "client/account/DailyReward.h"
#include "client/account/DailyRewardBTN.h"
#include "client/account/DailyRewardItem.h"
#include "client/account/PhoneVerify.h"
#include "client/account/ProfileAvatar.h"
#include "client/account/ProfileSelectCard.h"
#include "client/account/ProflePanel.h"
#include "client/account/ReferralEnter.h"
#include "client/account/ReferralShare.h"
#include "client/account/UserProfile.h"
#include "client/account/WalletState.h"
#include "client/shell/Init.h"
#include "client/shell/Menu.h"
#include "client/shell/MenuScreens.h"
#include "client/shell/ScreenServices.h"

namespace hokm::client {
namespace {

using testing::ClientHarness;
using testing::HarnessOptions;

// One day in milliseconds (24 * 3600 * 1000), the unit of the test clock and of the stored
// NextWheel.
constexpr std::int64_t kDay = 86400000;
constexpr std::int64_t kT = 1'800'000'000'000;  // a server time for the test clock
const QString kReady = QStringLiteral("آماده");

// Port and key are read at the time of the call, so a player built after a server restart gets the
// values of the running server.
HarnessOptions For(const e2e::ServerProcess& server, std::string deviceId) {
    HarnessOptions options;
    options.port = server.Port();
    options.serverKey = QString::fromStdString(server.ServerKey());
    options.deviceId = std::move(deviceId);
    return options;
}

// Sets the server's time to ms and leaves it there, so a test moves server time on by stopping the
// server and starting it again with a later value.
std::vector<std::string> Clock(std::int64_t ms) { return {"--test-clock", std::to_string(ms)}; }

// A started player with the menu's screens over its client; the menu's
// messages and notices are recorded.
class Player {
public:
    // A restart of the app is played by passing prefs filled with what the last run left behind;
    // null starts with an empty store.
    Player(const e2e::ServerProcess& server, std::string deviceId, std::unique_ptr<MemoryPrefs> prefs = nullptr)
        : h(For(server, std::move(deviceId)), std::move(prefs)) {
        Start();
    }
    // A second player on the same game clock.
    Player(const e2e::ServerProcess& server, std::string deviceId, Player& sameClockAs)
        : h(For(server, std::move(deviceId)), sameClockAs.h) {
        Start();
    }
    // Members die in reverse order, which would take the string lists before the screens. Dropping
    // the screens here keeps the lists alive for the recording handlers while the screens go. The
    // menu and then h follow later, as the menu holds pointers into h.
    ~Player() { screens.reset(); }

    // Brings the client up first, then builds the menu and the screens over the same scheduler,
    // prefs, client and init; the screens take a pointer to the menu, so the menu must exist
    // before them. If the menu stage is not reached within 10 game seconds, started stays false,
    // and the tests assert it before they go on.
    void Start() {
        h.client().StartUp();
        started = h.RunUntil([&] { return h.init().startupResult() == Init::Menu; }, 10);
        Menu::Services m;
        m.scheduler = &h.scheduler();
        m.prefs = &h.prefs();
        m.client = &h.client();
        m.init = &h.init();
        m.loadScene = [](const QString&) {};
        menu = std::make_unique<Menu>(m);
        ScreenServices s;
        s.scheduler = &h.scheduler();
        s.prefs = &h.prefs();
        s.client = &h.client();
        s.init = &h.init();
        s.menu = menu.get();
        s.openUrl = [this](const QUrl& url) {
            opened << url.toString();
            return true;
        };
        screens = std::make_unique<MenuScreens>(std::move(s));
        // The text is taken only while the panel is up, so closing it in Messages() adds no entry.
        QObject::connect(menu.get(), &Menu::messagePanelChanged, [this] {
            if (menu->messagePanel()) messages << menu->messageTxt();
        });
        QObject::connect(menu.get(), &Menu::notifTxtChanged, [this] { notices << menu->notifTxt(); });
        // Await throws when a step fails or does not finish, so the wallet is fetched only after a
        // successful start.
        if (started) h.Await(h.client().GetWallet());
    }

    // The messages shown since the last call; the panel is closed.
    QStringList Messages() {
        QStringList shown = messages;
        messages.clear();
        menu->ShowHideMessage(false);
        return shown;
    }
    // Frames until the loading panel is down and done() holds.
    bool Until(const std::function<bool()>& done, double seconds = 15) {
        return h.RunUntil([&] { return !menu->loadingPanel() && done(); }, seconds);
    }
    // The client's own copy of the wallet. ServerCoins() asks the server again, which lets a test
    // tell a balance that is only shown from one that is really kept.
    WalletState& wallet() { return *h.client().myWallet(); }
    int ServerCoins() { return h.Await(h.client().GetWallet())->coins; }

    ClientHarness h;
    bool started = false;
    std::unique_ptr<Menu> menu;
    std::unique_ptr<MenuScreens> screens;
    QStringList messages;
    QStringList notices;
    QStringList opened;
};

// The code of the last text the development SMS sender wrote for a number.
QString LastCode(const e2e::ServerProcess& server, const QString& phone) {
    QFile outbox(QString::fromStdString(server.DataDir()) + "/sms-outbox.jsonl");
    // An empty result means there is no readable outbox, or no text for this number, so a caller
    // checks for six digits before relying on it.
    if (!outbox.open(QIODevice::ReadOnly)) return {};
    QString code;
    // The outbox holds one JSON object per line. The empty piece after a final newline parses to
    // an empty object, whose phone is an empty text, and is skipped like a text to another number.
    for (const QByteArray& line : outbox.readAll().split('\n')) {
        const QJsonObject sms = QJsonDocument::fromJson(line).object();
        if (sms.value("phone").toString() != phone) continue;
        // There is no early exit: a later match replaces an earlier one, so the newest code wins
        // once a number has been sent several.
        code = QRegularExpression("\\d{6}").match(sms.value("text").toString()).captured(0);
    }
    return code;
}

// One account is followed through three server starts: the day 1 claim, the last second of the
// lock, and a minute past a full day. NextWheel, the end of the lock in server milliseconds, is
// passed on by hand because each Player gets a store of its own.
TEST(AccountScreensE2ETest, ADailyClaimLocksTheButtonForADayOnTheServerClockAndADayNotDuePaysNothing) {
    e2e::ServerProcess server;
    server.Start(Clock(kT));
    std::int64_t nextWheel = 0;
    {
        Player p(server, "device-daily");
        ASSERT_TRUE(p.started);
        DailyRewardBTN& button = *p.screens->dailyRewardBtn();
        DailyReward& panel = *p.screens->dailyReward();
        button.ReStart();
        ASSERT_TRUE(p.Until([&] { return button.isReady(); }, 5));
        EXPECT_EQ(button.timerTxt(), kReady);
        EXPECT_TRUE(button.dot());

        button.OnBTN_OpenPanel();
        EXPECT_TRUE(panel.shown());
        EXPECT_FALSE(button.dot());
        DailyRewardItem& day1 = *panel.itemList().at(0);
        EXPECT_EQ(day1.stateTxt(), "دریافت");
        EXPECT_TRUE(day1.interactable());
        EXPECT_FALSE(panel.itemList().at(1)->interactable());
        std::int64_t claimedAt = 0;
        // Frames can pass between the panel closing and Until() returning, so the server time is
        // taken inside the signal. Read afterwards, it could be later than the time from which the
        // lock was computed, and the exact comparison with NextWheel would fail.
        QObject::connect(&panel, &DailyReward::shownChanged, [&] {
            if (!panel.shown()) claimedAt = p.h.client().serverTicks();
        });
        day1.OnClick();
        EXPECT_EQ(day1.stateTxt(), "دریافت شده");
        ASSERT_TRUE(p.Until([&] { return !panel.shown(); }));
        EXPECT_EQ(p.wallet().coins(), 1100) << "day 1 pays 100 coins";
        EXPECT_EQ(p.wallet().dayofreward(), 2);
        nextWheel = std::stoll(p.h.prefs().GetString("NextWheel", "0"));
        EXPECT_EQ(nextWheel, claimedAt + kDay);
        EXPECT_FALSE(button.isReady());
        // With 1.1 s gone, a 24 hour lock has about 23:59:58.9 left; only hours and minutes are
        // compared, so a frame more or less does not matter.
        p.h.Advance(1.1);
        EXPECT_TRUE(button.timerTxt().startsWith("23:59:")) << button.timerTxt().toStdString();

        // Locked: the panel's day 2 only asks to wait.
        panel.OnBTN_GetReward(1);
        EXPECT_EQ(p.notices.value(0), "تا پایان زمان صبر کنید");

        // A device whose lock was wiped claims a day the server does not owe: nothing is paid.
        p.h.prefs().SetString("NextWheel", "0");
        button.ReStart();
        ASSERT_TRUE(p.Until([&] { return button.isReady(); }, 5));
        button.OnBTN_OpenPanel();
        panel.itemList().at(1)->OnClick();
        ASSERT_TRUE(p.Until([&] { return !panel.shown(); }));
        // The balance is fetched anew, so the unchanged 1100 is the server's own figure and not a
        // stale copy in the client.
        EXPECT_EQ(p.ServerCoins(), 1100);
        EXPECT_EQ(p.wallet().dayofreward(), 2) << "the server's day stands";
        EXPECT_FALSE(button.isReady()) << "a refused claim locks the button too";
        p.h.prefs().SetString("NextWheel", std::to_string(nextWheel));
    }
    server.Stop();

    // Restarted a second before the lock ends: still counting down, then ready at the stored time.
    auto prefs = std::make_unique<MemoryPrefs>();
    prefs->SetString("UID", "device-daily");
    prefs->SetString("NextWheel", std::to_string(nextWheel));
    // The lock counts from the claim, which came some time after kT, so somewhat more than 1000 ms
    // of it is left at this start. That is why the button can still be locked after the 1.2 s
    // below.
    server.Start(Clock(kT + kDay - 1000));
    {
        Player p(server, "device-daily", std::move(prefs));
        ASSERT_TRUE(p.started);
        DailyRewardBTN& button = *p.screens->dailyRewardBtn();
        button.ReStart();
        p.h.Advance(1.2);
        ASSERT_FALSE(button.isReady()) << button.timerTxt().toStdString();
        ASSERT_TRUE(p.Until([&] { return button.isReady(); }, 30));
        EXPECT_EQ(button.timerTxt(), kReady);
        EXPECT_GE(p.h.client().serverTicks(), nextWheel);
        EXPECT_LT(p.h.client().serverTicks(), nextWheel + 1100) << "ready within the second the lock ends";
        p.h.prefs().SetString("NextWheel", std::to_string(nextWheel));
    }
    server.Stop();

    // A day and a minute later the server owes day 2.
    auto again = std::make_unique<MemoryPrefs>();
    again->SetString("UID", "device-daily");
    again->SetString("NextWheel", std::to_string(nextWheel));
    server.Start(Clock(kT + kDay + 60000));
    Player p(server, "device-daily", std::move(again));
    ASSERT_TRUE(p.started);
    DailyRewardBTN& button = *p.screens->dailyRewardBtn();
    button.ReStart();
    ASSERT_TRUE(p.Until([&] { return button.isReady(); }, 5));
    button.OnBTN_OpenPanel();
    // The panel counts days from 0 while dayofreward counts from 1, so day 2 is index 1 both here
    // and in itemList.
    EXPECT_EQ(p.screens->dailyReward()->currentDay(), 1);
    EXPECT_EQ(p.screens->dailyReward()->itemList().at(0)->stateTxt(), "دریافت شده");
    p.screens->dailyReward()->itemList().at(1)->OnClick();
    ASSERT_TRUE(p.Until([&] { return !p.screens->dailyReward()->shown(); }));
    // The 1100 coins left after day 1 have grown by 120 for day 2.
    EXPECT_EQ(p.ServerCoins(), 1220);
    EXPECT_EQ(p.wallet().dayofreward(), 3);
}

// Two devices ask for the same number in turn. The first binds it to its own account; the second
// finds it taken, accepts the offered account, and after a restart must come up with the first
// device's user id.
TEST(AccountScreensE2ETest, APhoneNumberIsVerifiedFromTheOutboxAndASecondDeviceTakesTheAccountOver) {
    const QString number = "09121234567";
    e2e::ServerProcess server;
    server.Start(Clock(kT));
    QString owner;
    {
        // prevTime is static and outlives any one screen, so a request made by an earlier player
        // would otherwise start the one-minute wait here.
        PhoneVerify::prevTime.reset();
        Player p(server, "device-phone-a");
        ASSERT_TRUE(p.started);
        owner = p.h.client().MyUserID();
        PhoneVerify& phone = *p.screens->phoneVerify();
        phone.Open();
        phone.setPhoneInput("0912123456");
        phone.OnBtn_GetCode();
        EXPECT_EQ(p.Messages(), QStringList{"شماره وارد شده اشتباه است."}) << "ten characters";
        phone.setPhoneInput("۰۹۱۲۱۲۳۴۵۶۷");  // typed on a Persian keyboard
        phone.OnBtn_GetCode();
        ASSERT_TRUE(p.Until([&] { return phone.otpPage(); }));
        // The outbox is searched by the number in Latin digits, so finding a code also shows that
        // the Persian input was converted before it was sent.
        const QString code = LastCode(server, number);
        ASSERT_EQ(code.size(), 6);

        ASSERT_TRUE(PhoneVerify::prevTime.has_value());
        // Frames have run since the request, so the step is worked out from prevTime rather than
        // given as a fixed span. It lands 59.02 s after the request, just inside the wait; the
        // next one lands at 60.02 s, just past it.
        p.h.Advance(*PhoneVerify::prevTime + 59.02 - p.h.scheduler().Now());
        phone.OnBtn_GetCode();
        EXPECT_EQ(p.Messages(), QStringList{"برای درخواست مجدد 1 دقیقه صبر کنید"});
        p.h.Advance(*PhoneVerify::prevTime + 60.02 - p.h.scheduler().Now());
        phone.OnBtn_GetCode();
        ASSERT_TRUE(p.Until([&] { return !p.messages.isEmpty(); }));
        EXPECT_EQ(p.Messages(), QStringList{"خطا در ارسال کد. مجدد تلاش کنید."})
            << "sent at 60 s; the server, whose clock stands still, refuses it";

        phone.OnBtn_CheckOTP();
        EXPECT_EQ(p.Messages(), QStringList{"کد را وارد کنید"});
        // The wrong code must differ from the real one, which could itself be 000000.
        phone.setOtpInput(code == "000000" ? "111111" : "000000");
        phone.OnBtn_CheckOTP();
        ASSERT_TRUE(p.Until([&] { return !p.messages.isEmpty(); }));
        EXPECT_EQ(p.Messages(), QStringList{"کد درست نیست"});
        // The first code is still good: the refused resend did not replace it, and one wrong try
        // did not use it up.
        phone.setOtpInput(code);
        phone.OnBtn_CheckOTP();
        ASSERT_TRUE(p.Until([&] { return !phone.shown(); }));
        EXPECT_EQ(p.Messages(), QStringList{"شماره موبایل ثبت شد"});
        EXPECT_EQ(p.h.client().myProfile()->username(), number);
        ProflePanel& profile = *p.screens->profile();
        EXPECT_TRUE(profile.phoneBound());
        EXPECT_EQ(profile.phoneTxt(), "ذخیره شده با: " + number);
        EXPECT_EQ(profile.idTxt(), "ID: " + Init::PhoneToString(number));
    }
    server.Stop();

    // A new device, two minutes later: the number is taken, so it offers the account and a restart.
    server.Start(Clock(kT + 120000));
    std::string loginId;
    {
        // The last request time was taken from the first player's scheduler and means nothing on
        // this player's new clock.
        PhoneVerify::prevTime.reset();
        Player p(server, "device-phone-b");
        ASSERT_TRUE(p.started);
        // If both devices began with the same account, the owner check at the end would pass
        // without any takeover.
        ASSERT_NE(p.h.client().MyUserID(), owner);
        PhoneVerify& phone = *p.screens->phoneVerify();
        phone.Open();
        phone.setPhoneInput(number);
        phone.OnBtn_GetCode();
        ASSERT_TRUE(p.Until([&] { return phone.otpPage(); }));
        phone.setOtpInput(LastCode(server, number));
        phone.OnBtn_CheckOTP();
        ASSERT_TRUE(p.Until([&] { return phone.confirmDialog(); }));
        EXPECT_TRUE(phone.isSaved());
        EXPECT_TRUE(p.Messages().isEmpty());
        // An unrelated entry, there only so that its loss shows the store being emptied. The UID
        // read below is what the switch leaves behind.
        p.h.prefs().SetString("MuteMusic", "1");
        phone.OnBTN_EnterPhoneAccount();
        EXPECT_TRUE(phone.quitDialog());
        loginId = p.h.prefs().GetString("UID", "");
        EXPECT_EQ(loginId.size(), 64u);
        EXPECT_FALSE(p.h.prefs().HasKey("MuteMusic")) << "the store was cleared";
        phone.Close();
        EXPECT_TRUE(phone.shown()) << "only quitting is left";
        phone.OnBTN_Quit();
        EXPECT_EQ(p.h.quitRequests, 1);
    }
    // Plays the app's next start. Only the UID is carried over, so it alone makes the same device
    // id log in as the owner.
    auto prefs = std::make_unique<MemoryPrefs>();
    prefs->SetString("UID", loginId);
    Player restarted(server, "device-phone-b", std::move(prefs));
    ASSERT_TRUE(restarted.started);
    EXPECT_EQ(restarted.h.client().MyUserID(), owner);
    EXPECT_EQ(restarted.h.client().myProfile()->username(), number);
}

TEST(AccountScreensE2ETest, AReferralCodeIsAppliedOnceAndRefusedTheSecondTime) {
    e2e::ServerProcess server;
    server.Start();
    Player friendly(server, "device-ref-a");
    ASSERT_TRUE(friendly.started);
    ReferralShare& share = *friendly.screens->referralShare();
    share.Open();
    const QString code = share.codeText();
    // The code to share is the part of the user id before its first dash.
    EXPECT_EQ(code, friendly.h.client().MyUserID().section('-', 0, 0));
    EXPECT_EQ(code.size(), 8);

    // Both players run on one scheduler, so frames advanced for either of them move the game time
    // of both.
    Player newcomer(server, "device-ref-b", friendly);
    ASSERT_TRUE(newcomer.started);
    ReferralEnter& enter = *newcomer.screens->referralEnter();
    enter.Open();
    enter.setCodeInput(code.left(7));
    enter.OnBTN_CheckCode();
    // The message is there without a single frame having run, so this refusal comes from the
    // screen itself; the later one needs a wait for the server's answer.
    EXPECT_EQ(newcomer.Messages(), QStringList{"کد درست نیست"}) << "seven characters, refused here";
    enter.setCodeInput(code);
    enter.OnBTN_CheckCode();
    ASSERT_TRUE(newcomer.Until([&] { return !enter.shown(); }));
    // The 300 coins for the code come on top of the 1000 that a new account starts with.
    EXPECT_EQ(newcomer.wallet().coins(), 1300);
    EXPECT_EQ(newcomer.menu->myWallet().coins, 1300) << "the menu shows the coins arriving";

    enter.Open();
    enter.setCodeInput(code);
    enter.OnBTN_CheckCode();
    // A refused code leaves the panel open, so the wait is for the message and not for the closing
    // used after the accepted code.
    ASSERT_TRUE(newcomer.Until([&] { return !newcomer.messages.isEmpty(); }));
    EXPECT_EQ(newcomer.Messages(), QStringList{"کد درست نیست"});
    EXPECT_TRUE(enter.shown());
    EXPECT_EQ(newcomer.ServerCoins(), 1300);
}

TEST(AccountScreensE2ETest, AnAvatarBoughtWithExactlyItsPriceLeavesNoCoinsAndIsOwnedOnTheServer) {
    // The starting balance equals the price of avatar 6, which puts the purchase on the boundary
    // where coins and price are the same and the balance falls to exactly 0.
    e2e::ServerProcess server(nlohmann::json{{"economy", {{"initial_coins", 500}}}});
    server.Start();
    Player p(server, "device-avatar");
    ASSERT_TRUE(p.started);
    ProflePanel& profile = *p.screens->profile();
    ProfileAvatar& picker = *p.screens->avatarPicker();
    profile.Open();
    profile.OnBTN_ChaneName();
    profile.OnBTN_OpenAvatars();
    ASSERT_TRUE(p.Until([&] { return picker.inited(); }));
    ASSERT_EQ(picker.itemList().size(), 16);

    picker.OnClickAvatar("6");  // 500 coins
    EXPECT_TRUE(picker.confirmBuyPanel());
    picker.OnBTN_ConfirmBuy();
    // A finished purchase also selects the avatar, so the selection is the sign that the server's
    // answer has been handled.
    ASSERT_TRUE(p.Until([&] { return profile.selectedAvatarID() == 6; }));
    EXPECT_EQ(p.wallet().coins(), 0);
    EXPECT_EQ(p.ServerCoins(), 0);
    EXPECT_EQ(p.h.Await(p.h.client().GetAvatars()), std::vector<std::string>{"6"});
    EXPECT_TRUE(picker.itemList().at(6)->selected());

    picker.OnClickAvatar("7");
    // With 0 coins left the screen refuses at once; no frames are run before the message is read.
    picker.OnBTN_ConfirmBuy();
    EXPECT_EQ(p.Messages(), QStringList{"سکه ندارید"});
    // A client offering less than the server's price buys nothing.
    EXPECT_EQ(p.h.Await(p.h.client().SaveAvatars({"6", "12"}, 0, 1)), std::vector<std::string>{"6"});

    // Buying only left avatar 6 selected in the panel. Saving is the step that writes the choice
    // to the profile.
    profile.OnBTN_SaveAvatar();
    ASSERT_TRUE(p.Until([&] { return !profile.avatarPanel(); }));
    EXPECT_EQ(p.h.client().myProfile()->avatarID(), 6);
    EXPECT_EQ(profile.avatar(), 6);
}

TEST(AccountScreensE2ETest, ADesignNotOwnedCanNeitherBeChosenNorSaved) {
    e2e::ServerProcess server;
    server.Start();
    Player p(server, "device-cards");
    ASSERT_TRUE(p.started);
    // Starts from a known choice. Reading it back later with a fallback of -1 tells an untouched 0
    // from a value that is absent or no longer valid.
    p.h.prefs().SetProtectedInt("SelectedCard", 0);
    ProfileSelectCard& cards = *p.screens->cardSelect();
    cards.Open();
    cards.OnBTN_SelectCard("1");
    EXPECT_EQ(p.Messages(), QStringList{"این کارت در جایزه روزانه روز 30 باز میشود."});
    cards.OnBTN_SelectCard("3");
    EXPECT_EQ(p.h.prefs().GetProtectedInt("SelectedCard", -1), 0);
    EXPECT_EQ(cards.cardStateTxts().value(0), "انتخاب شده");

    // Goes past the screen and asks through the client directly: the answer keeps design 0 and
    // drops 3, and the fetch after it shows that the server stored no more than that.
    EXPECT_EQ(p.h.Await(p.h.client().SaveCards({"0", "3"})), std::vector<std::string>{"0"});
    EXPECT_EQ(p.h.Await(p.h.client().GetCards()), std::vector<std::string>{"0"});
}

TEST(AccountScreensE2ETest, ForbiddenNamesNeverReachTheServerAndLaterChangesArePaidInBors) {
    e2e::ServerProcess server;
    server.Start();
    Player p(server, "device-name");
    ASSERT_TRUE(p.started);
    ProflePanel& profile = *p.screens->profile();
    const QString before = p.h.client().myProfile()->displayName();
    profile.Open();
    EXPECT_EQ(profile.ageTxt(), "کمتر از یک دقیقه") << "a brand-new account";
    profile.OnBTN_ChaneName();
    EXPECT_EQ(profile.changeNamePrice(), 0);
    // Each sign sits between letters that make a long enough name, so a refusal can only be due to
    // that sign and not to the length.
    for (QChar c : QStringLiteral("/-+|\\=)(*&^%$#@!~?:;'.,><`")) {
        profile.OnBTN_SaveEdit(QStringLiteral("رضا") + c + QStringLiteral("ها"));
        EXPECT_FALSE(profile.confirmName()) << QString(c).toStdString();
    }
    profile.OnBTN_SaveEdit("ab");
    profile.OnBTN_SaveEdit(before);
    EXPECT_FALSE(profile.confirmName()) << "too short, or unchanged";
    // Lets any request already under way finish first, so a name sent by mistake would show up as
    // a changename above 0.
    p.h.Settle();
    EXPECT_EQ(p.h.Await(p.h.client().GetWallet())->changename, 0) << "nothing was sent";

    for (const QString& name : {QStringLiteral("رضا"), QStringLiteral("رضا۲")}) {
        profile.OnBTN_SaveEdit(name);
        ASSERT_TRUE(profile.confirmName());
        profile.OnBTN_ChangeName_Yes();
        ASSERT_TRUE(p.Until([&] { return !profile.editPanel(); }));
        EXPECT_EQ(profile.nameTxt(), name);
        // Saving closed the edit panel. It is opened again for the next name, and after the last
        // one for the price check below the loop.
        profile.OnBTN_ChaneName();
    }
    EXPECT_EQ(p.wallet().changename(), 2);
    EXPECT_EQ(profile.changeNamePrice(), 20);
    // After two changes the price has gone from 0 to 20, which this account cannot pay. The
    // confirmation brings only a message, and the name kept must still be the second one.
    profile.OnBTN_SaveEdit("رضا۳");
    profile.OnBTN_ChangeName_Yes();
    EXPECT_EQ(p.Messages(), QStringList{"الماس ندارید"});
    // A second client on the same clock fetches the profile as another player would, so the name
    // it reads comes from the server and not from the state of the client that changed it.
    ClientHarness reader(For(server, "device-name-reader"), p.h);
    reader.client().StartUp();
    ASSERT_TRUE(reader.RunUntil([&] { return reader.init().startupResult() == Init::Menu; }, 10));
    const std::string me = p.h.client().MyUserID().toStdString();
    ASSERT_EQ(reader.Await(reader.client().GetProfiles({me})).size(), 1u);
    EXPECT_EQ(reader.client().receivedProfiles().at(me).display_name, "رضا۲");
}

}  // namespace
}  // namespace hokm::client
