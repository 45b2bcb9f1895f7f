// The replay of a recorded match on the table screen (a small match played
// by the rules from known seeds, recorded as the server records it), shown
// card by card on the manual game clock; records that must not replay.

#include <gtest/gtest.h>

#include <memory>

#include "RecordedMatch.h"
#include "client/localization/LocalizationManager.h"
#include "client/online/ReplayPlayer.h"
#include "client/online/ReplayScript.h"
#include "client/platform/AppServices.h"
#include "client/platform/AudioPlayer.h"
#include "client/platform/FrameDriver.h"
#include "client/shell/Init.h"
#include "client/table/CardContainer.h"
#include "client/table/CardView.h"
#include "client/table/PlayerPanels.h"
#include "client/table/ScoreBoard.h"
#include "client/table/SeatMapping.h"
#include "client/table/TableCards.h"
#include "client/table/TrickPile.h"
#include "client/table/UIManager.h"
#include "platform/MemoryPrefs.h"
#include "protocol/MatchHistory.h"

namespace hokm::client {
namespace {

const QString kUser = "user-2";

protocol::MatchRecord RecordedMatch(int points) {
    return testing::RecordedMatch(points, {"ai_1", kUser.toStdString(), "user-3", "ai_4"});
}

class ReplayPlayerTest : public ::testing::Test {
protected:
    ReplayPlayerTest() {
        Init::isOnline = false;
        LocalizationManager::ChangeLanguage(0);
    }

    void Advance(double seconds) { app.frameDriver().Advance(seconds); }
    ReplayScript Script(const protocol::MatchRecord& record) {
        QString error;
        std::optional<ReplayScript> script = ReplayScript::FromRecord(record, kUser, &error);
        EXPECT_TRUE(script) << error.toStdString();
        return script ? *script : ReplayScript();
    }
    // The card objects of a screen position's hand that show this card.
    int Shown(CardContainer& holder, const Card& card) {
        int n = 0;
        for (CardView* view : holder.cards()) {
            const CardPtr& shown = view->cardData();
            if (view->faceUp() && shown && shown->CardSuit == card.CardSuit && shown->CardRank == card.CardRank) ++n;
        }
        return n;
    }

    AppServices app{std::make_unique<MemoryPrefs>()};
    UIManager ui{TableServices::FromApp()};
    ReplayPlayer player{app.scheduler()};
};

TEST_F(ReplayPlayerTest, EveryCardTrickAndScoreOfTheRecordIsShownFromTheUsersSeat) {
    const protocol::MatchRecord record = RecordedMatch(2);
    const ReplayScript script = Script(record);
    ASSERT_EQ(script.myPlace(), 2);
    player.Load(ui, script);
    TableCards& table = *ui.tableCards();

    // The first round's four hands lie open, the user's at the bottom.
    Advance(0.1);
    ASSERT_EQ(player.round(), 1);
    for (int seat = 0; seat < 4; ++seat) {
        const int position = SeatMapping::ScreenPosition(seat + 1, 2);
        for (const Card& card : script.round(0).hands[static_cast<std::size_t>(seat)])
            EXPECT_EQ(Shown(table.hand(position), card), 1) << "position " << position;
    }
    EXPECT_EQ(ui.players()->hud(0).nameTxt(), "Sara");
    EXPECT_EQ(ui.players()->hud(1).nameTxt(), "Omid");

    std::size_t cards = 0;
    std::size_t tricks = 0;
    while (!player.finished()) {
        player.Step();
        const ReplayStep& shown = script.steps()[player.position() - 1];
        if (shown.kind != ReplayStep::Kind::Card) continue;
        ++cards;
        // Played by its seat: gone from that open hand, face up in the middle.
        const int position = SeatMapping::ScreenPosition(shown.place, 2);
        EXPECT_EQ(Shown(table.hand(position), shown.card), 0);
        Advance(0.6);
        EXPECT_EQ(Shown(table.trickHolder(), shown.card), 1);
        // The trick before this card went to its winner's pile: ours first.
        const ReplayStep& before = script.steps()[player.position() - 2];
        if (before.kind == ReplayStep::Kind::TrickEnd) {
            ++tricks;
            EXPECT_EQ(table.pile(0).visibleCount(), before.tricks[1]) << "trick " << tricks;
            EXPECT_EQ(table.pile(1).visibleCount(), before.tricks[0]) << "trick " << tricks;
        }
    }
    std::size_t recorded = 0;
    for (const protocol::RecordedRound& round : record.rounds) recorded += round.cards.size();
    EXPECT_EQ(cards, recorded);
    EXPECT_GT(tricks, 6u);
    // The final score, ours first (place 2 is team B).
    EXPECT_EQ(player.ourScore(), record.scoreB);
    EXPECT_EQ(player.theirScore(), record.scoreA);
    EXPECT_EQ(ui.scoreBoard()->team1TotalScoreText(), QString::number(record.scoreB));
    EXPECT_EQ(ui.scoreBoard()->team2TotalScoreText(), QString::number(record.scoreA));
    EXPECT_FALSE(player.playing());
}

TEST_F(ReplayPlayerTest, PlaysOnTheGameClockAtItsSpeedPausesAndStepsOneCard) {
    const ReplayScript script = Script(RecordedMatch(1));
    player.Load(ui, script);
    EXPECT_TRUE(player.playing());
    Advance(0.05);
    ASSERT_EQ(player.position(), 1u);  // the round's start

    // At 1x the first card comes after its wait, the next one later.
    Advance(ReplayPlayer::kFirstCardSeconds - 0.1);
    EXPECT_EQ(player.position(), 1u);
    Advance(0.15);
    EXPECT_EQ(player.position(), 2u);
    Advance(ReplayPlayer::kCardSeconds + 0.05);
    EXPECT_EQ(player.position(), 3u);

    // At 4x four cards take the time of one.
    player.setSpeed(4);
    Advance(ReplayPlayer::kCardSeconds / 4 * 2 + 0.05);
    EXPECT_EQ(player.position(), 5u);
    player.setSpeed(3);  // not a speed of the player
    EXPECT_EQ(player.speed(), 4);

    player.Pause();
    const std::size_t paused = player.position();
    Advance(30);
    EXPECT_EQ(player.position(), paused);

    // A step shows the next card, with the trick end before it.
    player.Step();
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(script.steps()[player.position() - 1].kind, ReplayStep::Kind::Card);
    EXPECT_LE(player.position(), paused + 2);
    const std::size_t stepped = player.position();
    Advance(30);
    EXPECT_EQ(player.position(), stepped);

    player.Play();
    Advance(600);
    EXPECT_TRUE(player.finished());
    EXPECT_DOUBLE_EQ(player.progress(), 1.0);
    // Play again starts from the first round.
    player.Play();
    EXPECT_FALSE(player.finished());
    EXPECT_LT(player.position(), 2u);
}

struct Broken {
    const char* name;
    void (*spoil)(protocol::MatchRecord&);
};

class MalformedRecordTest : public ::testing::TestWithParam<Broken> {};

TEST_P(MalformedRecordTest, IsRefusedWithItsReason) {
    protocol::MatchRecord record = RecordedMatch(1);
    GetParam().spoil(record);
    QString error;
    EXPECT_FALSE(ReplayScript::FromRecord(record, kUser, &error));
    EXPECT_FALSE(error.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Records, MalformedRecordTest,
    ::testing::Values(
        Broken{"ACardNotHeld",
               [](protocol::MatchRecord& r) {
                   auto& cards = r.rounds[0].cards;
                   std::swap(cards[0].card, cards[5].card);
               }},
        Broken{"ATamperedSeed", [](protocol::MatchRecord& r) { r.rounds[0].seed[3] ^= 1; }},
        Broken{"AScoreTheCardsDoNotGive", [](protocol::MatchRecord& r) { r.scoreA = r.scoreB = 3; }},
        Broken{"AMatchTheUserDidNotPlay", [](protocol::MatchRecord& r) { r.player_ids[1] = "someone-else"; }}),
    [](const ::testing::TestParamInfo<Broken>& info) { return std::string(info.param.name); });

TEST(MalformedRecordText, TextThatIsNotARecordIsRefused) {
    for (const char* text : {"", "[1,2]", "{\"version\":1}", "{\"match_id\":\"M\",\"rounds\":\"x\"}"}) {
        QString error;
        EXPECT_FALSE(ReplayScript::FromRecordText(text, kUser, &error)) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
    }
}

}  // namespace
}  // namespace hokm::client
