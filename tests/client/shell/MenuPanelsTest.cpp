// The menu's footer and offline options, the level-up panel and the table's
// side menu, on the manual game clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingPlayer.h"
#include "client/platform/AppServices.h"
#include "client/platform/BundledAssets.h"
#include "client/platform/FrameDriver.h"
#include "client/shell/Init.h"
#include "client/shell/LevelUpPanel.h"
#include "client/shell/MenuFooter.h"
#include "client/shell/PanelOffline.h"
#include "client/shell/SideMenu.h"
#include "client/shell/SoundManager.h"
#include "platform/Log.h"
#include "platform/MemoryPrefs.h"

namespace hokm::client {
namespace {

// Runs the services on in-memory preferences and two recording players, so a test moves time by
// hand with Advance and reads back which effect clips were asked for. Slides, delays and awaited
// answers stand still between two Advance calls.
class MenuPanelsTest : public ::testing::Test {
protected:
    MenuPanelsTest() {
        auto m = std::make_unique<RecordingPlayer>();
        auto s = std::make_unique<RecordingPlayer>();
        // The raw pointer is taken before the move, since s is empty afterwards. The player then
        // belongs to app, so sfx may be used only while app lives.
        sfx = s.get();
        app = std::make_unique<AppServices>(std::make_unique<MemoryPrefs>(), std::move(m), std::move(s));
    }
    void Advance(double seconds) { app->frameDriver().Advance(seconds); }
    // Counts every play since the fixture was built, not since the last call, so the numbers
    // expected later in a test are running totals.
    int Heard(const char* clip) const { return sfx->Times(BundledAssets::SoundUrl(clip)); }

    RecordingPlayer* sfx = nullptr;
    std::unique_ptr<AppServices> app;
};

TEST_F(MenuPanelsTest, TheFooterSlidesToAPageAndIgnoresItsOwnButtonAndPressesDuringTheSlide) {
    MenuFooter footer(app->scheduler(), &app->sound());
    std::vector<int> opened;
    QObject::connect(&footer, &MenuFooter::tabOpened, [&](int id) { opened.push_back(id); });
    std::vector<std::string> log;
    // The sink writes into the local log by reference, so Log::Reset has to run before this test
    // returns. The checks in between are EXPECTs, which carry on after a failure, and so the reset
    // is still reached.
    Log::SetSink([&](LogLevel, std::string_view text) { log.emplace_back(text); });
    footer.Open(false);
    EXPECT_EQ(footer.currentIndex(), MenuFooter::kHomeIndex);
    EXPECT_EQ(footer.pagesVisible(), QList<bool>({false, false, true, false, false}));

    footer.OnClickFooterBtn(2);  // the page shown already
    EXPECT_FALSE(footer.isMoving());
    EXPECT_EQ(Heard("footer_button"), 0);

    // The index, the background and the sound change at the press itself, while slidePosition
    // still has to travel from 2 to 0. All five pages are visible for that time, because the slide
    // passes over the ones in between.
    footer.OnClickFooterBtn(0);
    EXPECT_TRUE(footer.isMoving());
    EXPECT_EQ(footer.currentIndex(), 0);
    EXPECT_DOUBLE_EQ(footer.backImageX(), -430);
    EXPECT_EQ(footer.pagesVisible(), QList<bool>(5, true));
    EXPECT_EQ(Heard("footer_button"), 1);
    // Roughly half of the slide: the position must have left 2 without having reached 0.
    Advance(0.15);
    EXPECT_GT(footer.slidePosition(), 0.0);
    EXPECT_LT(footer.slidePosition(), 2.0);
    footer.OnClickFooterBtn(4);  // during the slide
    EXPECT_EQ(footer.currentIndex(), 0);
    EXPECT_EQ(Heard("footer_button"), 1);
    // Now 0.15 + 0.16 = 0.31 s after the press, which is enough to finish the slide and leave just
    // the target page visible.
    Advance(0.16);
    Log::Reset();
    EXPECT_FALSE(footer.isMoving());
    EXPECT_DOUBLE_EQ(footer.slidePosition(), 0.0);
    EXPECT_EQ(footer.pagesVisible(), QList<bool>({true, false, false, false, false}));
    // One entry proves that neither the press on the shown page nor the one during the slide was
    // announced or queued for later.
    EXPECT_EQ(opened, std::vector<int>{0});
    EXPECT_NE(std::find(log.begin(), log.end(), "Tab 0 selected."), log.end());

    footer.OnClickFooterBtn(4);
    Advance(0.31);
    EXPECT_EQ(footer.currentIndex(), 4);
    EXPECT_DOUBLE_EQ(footer.slidePosition(), 4.0);
    EXPECT_DOUBLE_EQ(footer.backImageX(), 448);
    EXPECT_EQ(opened, std::vector<int>({0, 4}));
}

// The dot raised by Open(true) survives a visit to page 1 and goes out only on the friends page.
// The footer also works without a sound service, here a null pointer.
TEST_F(MenuPanelsTest, TheFriendsPageHidesTheRequestDot) {
    MenuFooter footer(app->scheduler(), nullptr);
    footer.Open(true);
    EXPECT_TRUE(footer.chatNotifDot());
    footer.OnClickFooterBtn(1);
    Advance(0.31);
    EXPECT_TRUE(footer.chatNotifDot());
    footer.OnClickFooterBtn(MenuFooter::kFriendsIndex);
    Advance(0.31);
    EXPECT_FALSE(footer.chatNotifDot());
    footer.Open(false);  // the menu opened again: home, no slide left over
    EXPECT_EQ(footer.currentIndex(), MenuFooter::kHomeIndex);
    EXPECT_DOUBLE_EQ(footer.slidePosition(), 2.0);
}

TEST_F(MenuPanelsTest, OfflineOptionsSetTheRoundsAndTheLevel) {
    int starts = 0;
    PanelOffline panel(&app->sound(), &app->prefs(), [&] { ++starts; });
    EXPECT_EQ(panel.botLevel(), BotLevel::Normal);  // nothing stored yet
    EXPECT_EQ(panel.lvlIndex(), 1);
    // roundCount is static, so it can carry a value from an earlier game or test. Zero is set by
    // hand here to show that Show replaces it with 3.
    Init::roundCount = 0;
    panel.Show();
    EXPECT_TRUE(panel.shown());
    EXPECT_EQ(Init::roundCount, 3);  // never a game of 0 rounds
    struct Case { int button; int rounds; };
    // The order matters: button 7 does not exist and must leave the length alone, and that length
    // is 3 because button 0 was pressed just before it.
    for (Case c : {Case{1, 5}, Case{2, 7}, Case{0, 3}, Case{7, 3}}) {
        panel.OnClick_RoundBtn(c.button);
        EXPECT_EQ(Init::roundCount, c.rounds) << c.button;
    }
    EXPECT_EQ(panel.roundIndex(), 0);
    panel.OnClick_RoundBtn(2);
    panel.OnClick_LvlBtn(2);
    panel.OnClick_LvlBtn(3);  // no such button
    EXPECT_EQ(panel.lvlIndex(), 2);
    EXPECT_EQ(panel.botLevel(), BotLevel::Hard);
    EXPECT_EQ(panel.roundIndex(), 2);
    EXPECT_EQ(Init::roundCount, 7);
    // Buttons 1, 2 and 0 in the loop, then round button 2 and level button 2 make five. Round
    // button 7 and level button 3 are refused without a sound.
    EXPECT_EQ(Heard("button"), 5);  // every valid press
    panel.Hide();
    panel.Show();  // shown again: the chosen length stays
    EXPECT_EQ(Init::roundCount, 7);
    panel.OnClick_Start();
    EXPECT_EQ(starts, 1);
}

// The inner block destroys the panel before the preference is read, so the level must have been
// stored by then. Text that names no level, or no preferences at all, gives Normal.
TEST_F(MenuPanelsTest, TheOfflineLevelIsKeptInThePreferences) {
    {
        PanelOffline panel(&app->sound(), &app->prefs(), {});
        panel.OnClick_LvlBtn(0);
    }
    EXPECT_EQ(app->prefs().GetString(PanelOffline::kBotLevelKey, ""), "easy");
    EXPECT_EQ(PanelOffline(&app->sound(), &app->prefs(), {}).botLevel(), BotLevel::Easy);
    app->prefs().SetString(PanelOffline::kBotLevelKey, "expert");  // edited by hand
    EXPECT_EQ(PanelOffline(&app->sound(), &app->prefs(), {}).botLevel(), BotLevel::Normal);
    EXPECT_EQ(PanelOffline(&app->sound(), nullptr, {}).botLevel(), BotLevel::Normal);
}

TEST_F(MenuPanelsTest, TheLevelUpPanelCannotBeClosedDuringItsFirstTwoSeconds) {
    LevelUpPanel panel(app->scheduler());
    panel.Show(4);
    EXPECT_TRUE(panel.shown());
    EXPECT_EQ(panel.lvlTxt(), "4");
    // 1.9 s is just short of the limit, so the press is ignored; the next step brings the total to
    // 2.05 s and closing is allowed.
    Advance(1.9);
    panel.OnBTN_Close();
    EXPECT_TRUE(panel.shown());
    Advance(0.15);
    EXPECT_TRUE(panel.canClose());
    panel.OnBTN_Close();
    EXPECT_FALSE(panel.shown());
}

class SideMenuTest : public MenuPanelsTest {
protected:
    SideMenu::Services Services(bool online) {
        SideMenu::Services services;
        services.scheduler = &app->scheduler();
        services.prefs = &app->prefs();
        services.sound = &app->sound();
        services.online = [online] { return online; };
        // A coroutine lambda reaches its captures through the closure object, so the closure must
        // outlive the suspended task: resignFails is read through it after the wait.
        services.resign = [this]() -> Task<> {
            // Counted before the wait, so a second resignation started while the first is pending
            // would show up in the total.
            ++resigns;
            co_await Wait(0.5);  // the server's answer
            if (resignFails) throw std::runtime_error("socket closed");
        };
        return services;
    }
    int resigns = 0;
    bool resignFails = false;
};

TEST_F(SideMenuTest, MuteFollowsTheStoredSwitchAndTogglesTheMusic) {
    app->prefs().SetInt("MuteMusic", 1);
    SideMenu menu(Services(false));
    // The stored switch is read on opening. Each press then flips it, writes it back and moves the
    // mixer between 0 dB and -80 dB.
    menu.OnBTN_Open();
    EXPECT_TRUE(menu.muted());
    menu.On_MuteBtn();
    EXPECT_FALSE(menu.muted());
    EXPECT_EQ(app->prefs().GetInt("MuteMusic", -1), 0);
    EXPECT_FLOAT_EQ(app->sound().mixer().GetFloat("MusicVolume"), 0.0f);
    menu.On_MuteBtn();
    EXPECT_TRUE(menu.muted());
    EXPECT_FLOAT_EQ(app->sound().mixer().GetFloat("MusicVolume"), -80.0f);

    app->prefs().SetInt("MuteMusic", 0);  // changed elsewhere (the settings panel)
    menu.OnBTN_Open();
    EXPECT_FALSE(menu.muted());
}

TEST_F(SideMenuTest, LeavingAnOnlineGameResignsFirstAndAnOfflineOneLeavesAtOnce) {
    struct Case { bool online; bool resignFails; int resigns; double exitAfter; };
    // Offline, the exit comes within the press and nothing is resigned. Online, it waits 0.5 s for
    // the resignation, and a resignation that throws still lets the player leave.
    for (Case c : {Case{false, false, 0, 0}, Case{true, false, 1, 0.5}, Case{true, true, 1, 0.5}}) {
        resigns = 0;
        resignFails = c.resignFails;
        SideMenu menu(Services(c.online));
        int exits = 0;
        QObject::connect(&menu, &SideMenu::exitConfirmed, [&] { ++exits; });
        menu.On_ExitBtn();
        EXPECT_TRUE(menu.confirmShown());
        menu.OnBTN_ConfirmExit();
        menu.OnBTN_ConfirmExit();  // a second press while leaving does nothing more
        if (c.exitAfter > 0) {
            EXPECT_EQ(exits, 0);
            // 0.5 + 0.02 = 0.52 s takes the clock just past the pending wait.
            Advance(c.exitAfter + 0.02);
        }
        EXPECT_EQ(exits, 1) << c.online << c.resignFails;
        EXPECT_EQ(resigns, c.resigns);
    }
}

// Both ways out of the question must also leave the menu not leaving, so a later exit can still be
// confirmed.
TEST_F(SideMenuTest, CancellingOrClosingHidesTheConfirmation) {
    SideMenu menu(Services(false));
    menu.On_ExitBtn();
    menu.OnBTN_CancelExit();
    EXPECT_FALSE(menu.confirmShown());
    menu.On_ExitBtn();
    menu.OnBTN_Close();
    EXPECT_FALSE(menu.confirmShown());
    EXPECT_FALSE(menu.leaving());
}

}  // namespace
}  // namespace hokm::client
