/*
 * Checks what surrounds the cards: player panels, scores, trick piles, the end panel, shakes, the
 * hokm panel with its paid redeal, and the disconnection panel. Tests call the UI manager, advance
 * the manual clock and read the properties the screen binds to. Online behaviour runs against a
 * scripted link whose fields decide the answers and record the requests. The Init settings are
 * static and outlive a test, and the fixture resets only some of them, so several tests put back
 * what they set.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <stdexcept>

#include "NotifyWatch.h"
#include "TableFixture.h"
#include "client/table/CameraSetting.h"
#include "client/table/CameraShake.h"
#include "client/table/CanvasWorldShake.h"
#include "client/table/EndGamePanel.h"
#include "client/table/OnlineTableLink.h"
#include "client/table/PlayerHud.h"
#include "client/table/TrickPile.h"

namespace hokm::client::testing {
namespace {

using TablePanelsTest = TableFixture;

TEST_F(TablePanelsTest, HakemMarkerGoesToTheHakemsScreenPosition) {
    // The screen position is the hakem's place minus the user's, wrapped to 0..3: place 4 seen
    // from 2 gives 2, and place 2 seen from 3 gives -1, which wraps to 3.
    struct Case {
        int hakem;
        int myPlace;
        int position;
    };
    // Offline the controller passes seat + 1 with place 1; online places are
    // 1..4; anything else names no panel (-1).
    const Case cases[] = {{1, 1, 0}, {2, 1, 1}, {3, 1, 2}, {4, 1, 3}, {1, 3, 2}, {4, 2, 2},
                          {2, 3, 3}, {0, 1, -1}, {5, 2, -1}, {2, 0, -1}, {-3, 1, -1}};
    // One screen serves all cases, so each call must also take the marker off the panel of the
    // case before. The -1 cases expect it to vanish everywhere.
    for (const Case& c : cases) {
        ui.SetHakemHud(c.hakem, c.myPlace, true);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(players().hud(p).hakemFlag(), p == c.position) << c.hakem << "@" << c.myPlace << " panel " << p;
        }
    }
}

TEST_F(TablePanelsTest, AnimatedHakemMarkerLandsTwoSecondsLater) {
    ui.SetHakemHud(3, 1, false);
    PlayerHud& hakem = players().hud(2);
    EXPECT_FALSE(hakem.hakemFlag());
    EXPECT_TRUE(hakem.markerCopyVisible());
    EXPECT_DOUBLE_EQ(hakem.markerCopyScale(), PlayerHud::kMarkerCopyScale);
    // 0.3 + 1 + 0.7 seconds.
    Advance(1.97);
    // 1.97 seconds is just short of the two-second flight and 2.02 just past it, so the marker may
    // land neither early nor late.
    EXPECT_FALSE(hakem.hakemFlag());
    Advance(0.05);
    EXPECT_TRUE(hakem.hakemFlag());
    EXPECT_FALSE(hakem.markerCopyVisible());

    // Moving on mid-flight: the old flight never lands a second marker.
    ui.SetHakemHud(2, 1, false);
    Advance(0.5);
    ui.SetHakemHud(4, 1, true);
    // Well past the moment the abandoned flight to panel 1 would have landed.
    Advance(3);
    EXPECT_FALSE(players().hud(1).hakemFlag());
    EXPECT_TRUE(players().hud(3).hakemFlag());
}

TEST_F(TablePanelsTest, ShowEndPassesTheResultFromTheUsersSide) {
    // Places 1 and 3 belong to team 1, places 2 and 4 to team 2. With 5:3 the user at place 2 has
    // lost, but the winner's score is still passed as 5.
    struct Case {
        int team1, team2, myPlace;
        bool won;
        int winner, loser;
    };
    const Case cases[] = {
        {3, 5, 1, false, 5, 3},
        {5, 3, 2, false, 5, 3},
        {5, 3, 3, true, 5, 3},
        {3, 0, 1, true, 3, 0},
        {1, 4, 4, true, 4, 1},
    };
    for (const Case& c : cases) {
        ui.ShowEnd(c.team1, c.team2, c.myPlace);
        const EndGamePanel& end = *ui.endGamePanel();
        EXPECT_TRUE(end.shown());
        EXPECT_EQ(end.win(), c.won) << c.team1 << ":" << c.team2 << "@" << c.myPlace;
        EXPECT_EQ(end.scoreWinner(), c.winner);
        EXPECT_EQ(end.scoreLoser(), c.loser);
    }
}

TEST_F(TablePanelsTest, OfflineEndShowsNoCoinsTheTrophiesAndTheLayoutsPlayers) {
    // The names checked at the end come from the offline layout, so the screen is started before
    // the end is shown.
    ui.StartScreen();
    ui.ShowEnd(2, 4, 1);
    const EndGamePanel& end = *ui.endGamePanel();
    EXPECT_EQ(end.txtCoinValue(), "0");
    EXPECT_EQ(end.txtCupValue(), "+12");
    // The fixture set a reward of 500; an offline game clears it, which is why the coin text is 0.
    EXPECT_EQ(Init::reward, 0);
    EXPECT_EQ(end.teammateId(), "یار شما");
    EXPECT_EQ(end.opp1Id(), "حریف1");
    EXPECT_EQ(end.opp2Id(), "حریف2");
    EXPECT_TRUE(end.lose());
    EXPECT_FALSE(end.winVfx());
    EXPECT_EQ(end.myTeamY(), EndGamePanel::kLossMyTeamY);
    EXPECT_EQ(end.rewardsY(), EndGamePanel::kLossRewardsY);
    EXPECT_EQ(end.names(), QStringList({"شما", "یار شما", "حریف1", "حریف2"}));
}

TEST_F(TablePanelsTest, TrickPilesShowTheUsersTeamFirstAfter400Milliseconds) {
    // The first pile is the user's: 3:1 seen from place 2 shows 1 and then 3. A pile shows seven
    // tricks at most, so a score of 9 shows 7.
    struct Case {
        int team1, team2, myPlace, pile1, pile2;
    };
    const Case cases[] = {{3, 1, 1, 3, 1}, {3, 1, 3, 3, 1}, {3, 1, 2, 1, 3}, {2, 6, 4, 6, 2}, {9, 0, 1, 7, 0}};
    for (const Case& c : cases) {
        // Empties both piles and waits out the 400 milliseconds, or the tricks of the last case
        // would still be lying there when the early check expects none.
        ui.UpdateScoresUI(0, 0, 1);
        Advance(0.5);
        ui.UpdateScoresUI(c.team1, c.team2, c.myPlace);
        Advance(0.38);
        EXPECT_EQ(table().pile(0).visibleCount(), 0);
        Advance(0.03);
        EXPECT_EQ(table().pile(0).visibleCount(), c.pile1) << c.myPlace;
        EXPECT_EQ(table().pile(1).visibleCount(), c.pile2) << c.myPlace;
    }
}

TEST_F(TablePanelsTest, ChangedTotalScorePulsesAndUnchangedStays) {
    ui.UpdateTotalScoresUI(1, 0);
    EXPECT_EQ(scores().team1TotalScoreText(), "1");
    // Half a second in, the changed score is near its peak of six times its size; at 1.45 seconds
    // it is back to normal. Team 2 kept its 0 and never grows.
    Advance(0.5);
    EXPECT_NEAR(scores().team1ScoreScale(), 6, 0.05);
    EXPECT_DOUBLE_EQ(scores().team2ScoreScale(), 1);
    Advance(0.95);
    EXPECT_NEAR(scores().team1ScoreScale(), 1, 1e-6);
    // Online from place 2 the user's team is team 2.
    ui.UpdateTotalScoresUI(1, 4, 2);
    EXPECT_EQ(scores().team1TotalScoreText(), "4");
    EXPECT_EQ(scores().team2TotalScoreText(), "1");
}

TEST_F(TablePanelsTest, TurnTimerRunsItsActionExactlyOnce) {
    int expired = 0;
    // Place 2 seen from place 1 is panel 1. The fill of 0.5 after five seconds shows a turn of
    // ten.
    ui.SetTimer(2, 1, [&] { ++expired; });
    PlayerHud& hud = players().hud(1);
    Advance(5);
    EXPECT_NEAR(hud.timerFill(), 0.5, 0.02);
    Advance(5.05);
    EXPECT_EQ(expired, 1);
    // Extra time past the end, to catch an action that would run again.
    Advance(3);
    EXPECT_EQ(expired, 1);
    EXPECT_DOUBLE_EQ(hud.timerFill(), 0);

    // Started and stopped within the second: never.
    ui.SetTimer(2, 1, [&] { ++expired; });
    Advance(0.6);
    // Starting the timer for place 3 takes it away from panel 1; stopping panel 2 then leaves none
    // running. The 12 seconds that follow outlast a whole turn, so a leftover action would show.
    ui.SetTimer(3, 1, {});
    players().hud(2).SetTimer(false);
    Advance(12);
    EXPECT_EQ(expired, 1);
    EXPECT_DOUBLE_EQ(hud.timerFill(), 0);
}

TEST_F(TablePanelsTest, BotPanelShowsItsSlotsIdentityAndRoundCoins) {
    // Bots go by their drawn names only in a matchmaking game; a table game shows their ids.
    Init::isMatchmakingGame = true;
    Init::SelectBotNamesAndAvatars();
    PlayerHud& hud = players().hud(3);
    // One value would say little about the range, so the panel is filled 300 times; the coins must
    // be multiples of 50 from 50 to 4950.
    for (int i = 0; i < 300; ++i) {
        hud.SetBot("ai_3");
        const int coins = hud.coinTxt().toInt();
        EXPECT_EQ(coins % 50, 0);
        EXPECT_GE(coins, 50);
        EXPECT_LE(coins, 4950);
    }
    // The number in the bot's id counts from 1 and the lists from 0, so ai_3 reads entry 2.
    EXPECT_EQ(hud.nameTxt(), QString::fromStdString(Init::selectedBotNames[2]));
    EXPECT_EQ(hud.avatar(), Init::selectedBotAvatars[2]);
    EXPECT_EQ(hud.levelTxt(), QString::number(Init::botLvls[2]));
    EXPECT_TRUE(hud.isBot());
    EXPECT_EQ(hud.botName(), "ai_3");
    // The fixture does not reset this flag, so it would leak into later tests.
    Init::isMatchmakingGame = false;
}

TEST_F(TablePanelsTest, ChatIgnoredWhileABubbleShowsAndClearedAfterThreeSeconds) {
    PlayerHud& hud = players().hud(1);
    hud.ShowChatEmoji(false, {}, "image://emoji/3");
    // A second message during a bubble is dropped, not queued: once the first has gone, nothing is
    // showing.
    hud.ShowChatEmoji(true, "سلام", {});
    EXPECT_TRUE(hud.emojiVisible());
    EXPECT_FALSE(hud.chatVisible());
    Advance(3.01);
    EXPECT_FALSE(hud.emojiVisible());
    EXPECT_FALSE(hud.showingChatEmoji());
}

TEST_F(TablePanelsTest, TwoQuickShakesLeaveTheTableAndTheCameraWhereTheyWere) {
    // A trump cut shakes the canvas and the camera over the table together.
    const std::array<ShakeMotion*, 2> shakes = {ui.tableShake(), ui.cameraShake()};
    ui.BreakEffect();
    Advance(0.1);
    for (ShakeMotion* shake : shakes) {
        EXPECT_TRUE(shake->shaking());
        const bool moved = shake->offset().x() != 0 || shake->offset().y() != 0;
        EXPECT_TRUE(moved);
        EXPECT_LE(std::abs(shake->offset().x()), shake->magnitude);
        EXPECT_LE(std::abs(shake->offset().y()), shake->magnitude);
    }
    // The second shake begins while both parts are displaced. That they still end at zero shows
    // the displaced position was not taken as the place to return to.
    ui.BreakEffect();
    Advance(0.15);
    EXPECT_TRUE(ui.cameraShake()->shaking());  // the second shake runs its whole length
    Advance(0.1);
    for (ShakeMotion* shake : shakes) {
        EXPECT_FALSE(shake->shaking());
        EXPECT_EQ(shake->offset(), QPointF(0, 0));
    }
}

TEST(CameraSettingTest, ViewportFitsWideAndNotchedScreens) {
    const QRectF full = CameraSetting::Viewport(QSizeF(1080, 1920), false);
    EXPECT_EQ(full, QRectF(0, 0, 1, 1));
    // The viewport is given in fractions of the screen. A 3:4 screen is wide for its height, so
    // only the sides are cut: 0.119 on the left, 0.771 shown and about 0.110 on the right.
    const QRectF wide = CameraSetting::Viewport(QSizeF(768, 1024), false);
    EXPECT_NEAR(wide.x(), 0.119, 0.0005);
    EXPECT_NEAR(wide.width(), 0.771, 0.0005);
    EXPECT_DOUBLE_EQ(wide.height(), 1);
    // A notch is recognised by the safe area, which here starts 80 pixels below the top of the
    // screen.
    EXPECT_TRUE(CameraSetting::HasNotch(QSizeF(1080, 1920), QRectF(0, 80, 1080, 1840)));
    EXPECT_FALSE(CameraSetting::HasNotch(QSizeF(1080, 1920), QRectF(0, 0, 1080, 1920)));
    EXPECT_DOUBLE_EQ(CameraSetting::Viewport(QSizeF(1080, 1920), true).height(), 0.96);
}

// The online controller's side, scripted.
class ScriptedLink : public OnlineTableLink {
public:
    // Enough for both redeals, 2 + 6 = 8, with 12 left over.
    int bors = 20;
    bool failReset = false;
    bool rejoins = false;
    int redeals = 0;
    // Total spent, kept as a positive number.
    int charged = 0;
    int stateRequests = 0;
    GameState state = GameState::ChoosingHokm;
    QMap<QString, PlayerProfile> profiles;
    // Holds the ids of the latest request only.
    QStringList fetched;
    QStringList friendRequests;
    QStringList friends;
    bool playable = true;
    bool CanPlay(const Card&) override { return playable; }
    bool CardClicked(const Card&) override { return true; }
    GameState currentState() const override { return state; }
    void SendHokm(int) override {}
    void OnFinishTime_SelectHokm() override {}
    void ReShuffleWithGem() override { ++redeals; }
    void ReceivedPing(int) override {}
    void LeaveMatch() override {}
    int Bors() const override { return bors; }
    Task<> SendResetTrumpTime() override {
        // Thrown inside the coroutine body, so the failure travels through the Task like that of a
        // real request.
        if (failReset) throw std::runtime_error("no match");
        co_return;
    }
    Task<bool> Wallet_Update(int, int borsChange, int) override {
        // A spend arrives as a negative change: -2 raises charged by 2 and lowers bors by 2.
        charged -= borsChange;
        bors += borsChange;
        co_return true;
    }
    Task<bool> ReJoinMatchAfterReconnect() override { co_return rejoins; }
    Task<> SendGetGameState() override {
        ++stateRequests;
        co_return;
    }
    Task<> GetProfiles(const QStringList& ids) override {
        fetched = ids;
        co_return;
    }
    std::optional<PlayerProfile> CachedProfile(const QString& id) const override {
        // An id without a stored profile gives no value, rather than an empty profile.
        if (!profiles.contains(id)) return std::nullopt;
        return profiles[id];
    }
    // Differs on purpose from the profile stored under u3, so a test can tell which one a panel
    // used. In this string the first field is the avatar, the third the level, the fourth the
    // coins and the sixth the VIP mark.
    PlayerProfile OwnProfile() const override { return {"u3", "خودم", "9|x|12|700|0|0"}; }
    int Coins() const override { return 1250; }
    void SendFriendReq(const QString& idOrName, bool isBot) override {
        // The suffix makes a request sent to a bot stand out in the list.
        friendRequests << idOrName + (isBot ? "/bot" : "");
    }
    bool HaveSentFriendReq(const QString& id) const override { return friendRequests.contains(id); }
    bool AlreadyFriends(const QString& id) const override { return friends.contains(id); }
    Task<> Wallet_EndGame(int, int, int) override { co_return; }
    void UpdateWinLoseTroghy(int, int, int) override {}
    void SetAfterGameWin() override {}
};

// Starts each test on an online table served by the scripted link. The base fixture's destructor
// switches the online flag off again.
class OnlineTableTest : public TablePanelsTest {
protected:
    OnlineTableTest() {
        // The flag and the link have to be in place before the screen starts.
        Init::isOnline = true;
        ui.SetOnlineLink(&link);
        ui.StartScreen();
    }
    ScriptedLink link;
};

TEST_F(OnlineTableTest, PanelsShowEverySeatFromTheUsersPlace) {
    Init::isMatchmakingGame = false;
    Init::hasChat = true;
    Init::hasEmoji = false;
    link.profiles["u1"] = {"u1", "نیلوفر", "4|x|7|2300|0|1"};
    link.profiles["u3"] = {"u3", "مهمان", "2|x|12|900|0|0"};
    ui.SetPlayerHuds({"u1", "ai_2", "u3", "ai_4"}, {"u1", "ai_2", "u3", "ai_4"}, 3);
    // Lets the profile request finish and the panels fill.
    Advance(0.02);
    EXPECT_EQ(link.fetched, QStringList({"u1", "ai_2", "u3", "ai_4"}));
    // Place 3 is the user: seat 2 at the bottom, then seats 3, 0, 1.
    PlayerHud& me = players().hud(0);
    // The user's own panel takes the link's own profile and coin count, not the cached profile for
    // u3 nor the 700 coins in the profile string.
    EXPECT_EQ(me.nameTxt(), "خودم");
    EXPECT_EQ(me.avatar(), 9);
    EXPECT_EQ(me.coinTxt(), "1250");
    EXPECT_EQ(me.borTxt(), "20");
    EXPECT_TRUE(me.chatBtnVisible());
    EXPECT_FALSE(me.emojiBtnVisible());
    EXPECT_TRUE(players().hud(1).isBot());
    EXPECT_EQ(players().hud(1).nameTxt(), "ai_4");  // a table game shows bots by their id
    EXPECT_EQ(players().hud(2).nameTxt(), "نیلوفر");
    EXPECT_EQ(players().hud(2).levelTxt(), "7");
    EXPECT_EQ(players().hud(2).coinTxt(), "2300");
    EXPECT_TRUE(players().hud(2).vip());
    EXPECT_EQ(players().hud(3).botName(), "ai_2");
    // Position p shows place (3 - 1 + p) % 4 + 1, so position 2 shows place 1.
    const int places[] = {3, 4, 1, 2};
    for (int p = 0; p < 4; ++p) EXPECT_EQ(players().hud(p).playerIndex(), places[p]) << p;
    Init::hasChat = false;
}

// The request buttons: only on other people's panels and rows, once each,
// never for a friend, never offline.
TEST_F(OnlineTableTest, FriendButtonsOfferEachOtherPersonOnce) {
    link.profiles["u1"] = {"u1", "نیلوفر", "4|x|7|2300|0|1"};
    link.profiles["u5"] = {"u5", "دوست", "1|x|3|100|0|0"};
    link.friends = {"u5"};
    // The user at place 3: u1 on position 2, ai_2 on 3, u5 on 1.
    ui.SetPlayerHuds({"u1", "ai_2", "u3", "u5"}, {"u1", "ai_2", "u3", "u5"}, 3);
    Advance(0.02);
    const bool offered[] = {false, false, true, false};  // me, a friend, a person, a bot
    for (int p = 0; p < 4; ++p) EXPECT_EQ(players().hud(p).friendBtnVisible(), offered[p]) << p;
    // Presses hidden buttons as well: the handler itself must refuse the user, a friend and a bot,
    // leaving u1 as the one request.
    for (int p = 0; p < 4; ++p) players().hud(p).OnBTN_SendFriendReq();
    EXPECT_EQ(link.friendRequests, QStringList{"u1"});
    EXPECT_FALSE(players().hud(2).friendBtnVisible());
    players().hud(2).OnBTN_SendFriendReq();
    EXPECT_EQ(link.friendRequests, QStringList{"u1"});

    // The end panel: the teammate is a bot, u1 was asked at the table, u7 not yet.
    link.friendRequests.clear();
    ui.endGamePanel()->Show(true, 7, 3, "u3", "ai_2", "u1", "u7");
    // Set after the panel was shown, so the buttons have to be refreshed before they reflect the
    // request to u1.
    link.friendRequests = {"u1"};
    ui.endGamePanel()->RefreshFriendBtns();
    EndGamePanel& end = *ui.endGamePanel();
    EXPECT_FALSE(end.addFriendTeammateBtn());
    EXPECT_FALSE(end.addFriendOp1Btn());
    EXPECT_TRUE(end.addFriendOp2Btn());
    // Rows 1 to 3 are the teammate and the two opponents. Only u7 in row 3 may still be asked, and
    // pressing that row again adds nothing.
    for (int row = 1; row <= 3; ++row) end.OnBTN_AddFriend(row);
    end.OnBTN_AddFriend(3);
    EXPECT_EQ(link.friendRequests, QStringList({"u1", "u7"}));
    EXPECT_FALSE(end.addFriendOp2Btn());
}

TEST_F(TablePanelsTest, OfflineTableOffersNoFriendRequests) {
    ui.StartScreen();
    for (int p = 0; p < 4; ++p) EXPECT_FALSE(players().hud(p).friendBtnVisible()) << p;
    ui.ShowEnd(2, 4, 1);
    const EndGamePanel& end = *ui.endGamePanel();
    EXPECT_FALSE(end.addFriendTeammateBtn() || end.addFriendOp1Btn() || end.addFriendOp2Btn());
}

// QML binds to every property: one that changes without its signal leaves
// the screen showing the old value.
TEST_F(OnlineTableTest, EveryPropertyTheTableShowsNotifiesItsChange) {
    Init::table = 2;
    Init::hasBor = true;
    Init::hasChat = true;
    app.prefs().SetProtectedInt("SelectedCard", 2);
    link.profiles["u2"] = {"u2", "نیلوفر", "4|x|7|2300|0|1"};
    // A second screen, because the fixture's own was already started in the constructor. This one
    // sees the settings above and is watched from before its start.
    UIManager screen{TableServices::FromApp()};
    screen.SetOnlineLink(&link);
    TableCards& cards = *screen.tableCards();
    QList<QObject*> parts = {&cards,         &cards.pile(0),      &cards.pile(1),       screen.panels(),
                             screen.scoreBoard(), screen.endGamePanel(), screen.tableShake()};
    for (int p = 0; p < 4; ++p) parts.append(&screen.players()->hud(p));
    NotifyWatch watch(parts);
    // Gathers the names of properties that changed without their signal, over both walks.
    QStringList silent;
    // Each step, then a look at what changed.
    const std::function<void()> steps[] = {
        [&] { screen.StartScreen(); },
        [&] { cards.setCanvasScale(0.7); },
        [&] { screen.ShowHokmSelectionPanel(true); },
        [&] { Advance(1); },
        [&] { screen.OnBTN_ShuffleAgain(); },
        [&] { Advance(0.1); },
        [&] { screen.ShowHideWaitHokmPanel(true); },
        [&] { screen.ShowDcPanel(true); },
        [&] { screen.ShowLoading(true); },
        [&] { screen.ShowMessage("پیام"); },
        [&] { screen.UpdateTotalScoresUI(2, 1, 1); },
        [&] { screen.UpdateHokmUI(Suit::Hearts, true); },
        [&] { screen.UpdateScoresUI(3, 1, 1); },
        [&] { screen.SetHakemHud(2, 1, false); },
        [&] { screen.SetTimer(1, 1, {}); },
        [&] { screen.players()->hud(1).ShowChatEmoji(true, "سلام", {}); },
        [&] { screen.SetPlayerHuds({"u1", "u2", "ai_3", "ai_4"}, {"u1", "u2", "ai_3", "ai_4"}, 1); },
        [&] { screen.ShowHideDeckImage(true); },
        [&] { screen.BreakEffect(); },
        [&] { Advance(0.1); },
        [&] { Advance(0.5); },
        [&] { Advance(2); },
        [&] { screen.ShowEnd(1, 3, 1); },
    };
    for (const auto& step : steps) {
        step();
        // Looks after each step, since a value that changes and later changes back would be missed
        // by a single look at the end.
        silent << watch.Look();
    }

    // A card of the user's hand through its deal, its fan, greying and a drag.
    screen.AnimateCardToHand_Online(std::make_shared<Card>(Suit::Spades, Rank::Ten), true, 0);
    CardView* card = cards.playerHandArea().cards().front();
    screen.AnimateCardToHand_Online(std::make_shared<Card>(Suit::Hearts, Rank::Ace), true, 0);
    NotifyWatch cardWatch({card});
    const std::function<void()> cardSteps[] = {
        [&] { Advance(0.2); },
        [&] { screen.ArrangePlayerCards(true); },
        [&] { Advance(1.1); },
        [&] {
            // Unplayable just while the turn panel opens, which greys the card; afterwards the
            // link allows it again.
            link.playable = false;
            screen.ShowYourTurnPanel(true);
            link.playable = true;
        },
        [&] { screen.ShowYourTurnPanel(false); },
        [&] { card->OnBeginDrag(); },
        [&] { card->OnDrag(10, -40); },
        [&] { Advance(0.5); },
        [&] { card->OnEndDrag(); },
        [&] { Advance(0.3); },
        [&] { card->IgnoreTouches(); },
    };
    for (const auto& step : cardSteps) {
        step();
        silent << cardWatch.Look();
    }

    EXPECT_TRUE(silent.isEmpty()) << "changed without their signal: " << silent.join(", ").toStdString();
    // The walk changed most of what the table shows.
    EXPECT_GT(watch.Changed(), 40);
    // An exact count, so it has to be updated when the walk or the card's properties change.
    EXPECT_EQ(cardWatch.Changed(), 9);
    Init::hasChat = false;
}

TEST_F(OnlineTableTest, FailedRejoinBringsTheDisconnectionPanelBackAfterASecond) {
    ui.ShowDcPanel(true);
    ui.OnBTN_RetyAfterDc();
    EXPECT_FALSE(panels().dcPanel());
    EXPECT_TRUE(panels().loadingPanel());
    // 0.95 and then 1.05 seconds bracket the one-second wait. Until it ends, the loading panel
    // stands in for the disconnection panel.
    Advance(0.95);
    EXPECT_FALSE(panels().dcPanel());
    Advance(0.1);
    EXPECT_TRUE(panels().dcPanel());
    EXPECT_FALSE(panels().loadingPanel());
    // The game state is requested only after a successful rejoin.
    EXPECT_EQ(link.stateRequests, 0);

    link.rejoins = true;
    ui.OnBTN_RetyAfterDc();
    Advance(2);
    EXPECT_FALSE(panels().dcPanel());
    EXPECT_FALSE(panels().loadingPanel());
    EXPECT_EQ(link.stateRequests, 1);

    // After the game is over the panel no longer changes.
    link.state = GameState::GameOver;
    ui.ShowDcPanel(true);
    EXPECT_FALSE(panels().dcPanel());
}

// An online table with redeals enabled and the hokm panel already open, so the countdown is
// running when a test begins.
class RedealTest : public TablePanelsTest {
protected:
    RedealTest() {
        Init::isOnline = true;
        Init::hasBor = true;
        ui.SetOnlineLink(&link);
        ui.StartScreen();
        ui.ShowHokmSelectionPanel(true);
    }
    void Redeal() {
        ui.OnBTN_ShuffleAgain();
        // The redeal waits on tasks of the link; this short step lets them finish before the
        // results are read.
        Advance(0.05);
    }
    ScriptedLink link;
};

TEST_F(RedealTest, CostsTwoThenSixAndAThirdIsRefused) {
    EXPECT_TRUE(panels().borBtn());
    EXPECT_EQ(panels().borPriceTxt(), "2");
    Redeal();
    EXPECT_EQ(link.charged, 2);
    EXPECT_EQ(panels().borPriceTxt(), "6");
    Redeal();
    EXPECT_EQ(link.charged, 8);
    EXPECT_EQ(link.redeals, 2);
    // The wallet still holds 20 - 8 = 12, so it is the limit of two that refuses this one, not the
    // price.
    Redeal();
    EXPECT_EQ(link.redeals, 2);
    EXPECT_EQ(link.charged, 8);
    EXPECT_TRUE(panels().messagePanel());
    EXPECT_EQ(panels().messageTxt(), "فقط 2 بار میتوانید");
    EXPECT_FALSE(panels().loadingPanel());
}

TEST_F(RedealTest, TooFewDiamondsRefusesWithoutCharging) {
    // Pays the first price of 2 and leaves 3, which is less than the 6 asked next.
    link.bors = 5;
    Redeal();
    EXPECT_EQ(link.charged, 2);
    Redeal();
    EXPECT_EQ(link.charged, 2);
    EXPECT_EQ(link.redeals, 1);
    EXPECT_EQ(panels().messageTxt(), "الماس ندارید");
}

TEST_F(RedealTest, FailedResetStopsTheRedealAndKeepsTheAllowance) {
    // The trump time is reset before payment, so a failure there must leave wallet, count and
    // price as they were.
    link.failReset = true;
    Redeal();
    EXPECT_EQ(link.redeals, 0);
    EXPECT_EQ(link.charged, 0);
    EXPECT_FALSE(panels().loadingPanel());
    EXPECT_EQ(panels().shuffleCount(), 0);
    EXPECT_EQ(panels().borPriceTxt(), "2");
}

TEST_F(RedealTest, RedealRestartsTheCountdownAtTwelveSeconds) {
    // Uses up part of the first countdown, so a redeal that failed to restart it would show a much
    // larger fill below.
    Advance(6);
    Redeal();
    EXPECT_NEAR(panels().timerFill(), 0.05 / 12, 0.01);
    // 0.05 + 11.9 = 11.95 seconds is just short of twelve; the next 0.2 passes it and the fill
    // stops at 1.
    Advance(11.9);
    EXPECT_LT(panels().timerFill(), 1);
    Advance(0.2);
    EXPECT_DOUBLE_EQ(panels().timerFill(), 1);
}

TEST_F(TablePanelsTest, RedealIsNotOfferedOffline) {
    // The setting alone is not enough: without an online game the panel opens but the button stays
    // hidden.
    Init::hasBor = true;
    ui.ShowHokmSelectionPanel(true);
    EXPECT_TRUE(panels().hokmSelectionPanel());
    EXPECT_FALSE(panels().borBtn());
}

}  // namespace
}  // namespace hokm::client::testing
