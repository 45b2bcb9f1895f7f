// The profile's recent games against a scripted server: the list from the
// user's side, and a replay opened only from a record the server gives and
// the rules replay; a refused or damaged record shows its message instead.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "OnlineFixture.h"
#include "RecordedMatch.h"
#include "client/account/MatchHistory.h"
#include "client/account/MatchHistoryItem.h"
#include "client/localization/LocalizationManager.h"
#include "client/online/ReplayPlayer.h"
#include "client/online/ReplayScript.h"
#include "client/platform/ObjectListModel.h"
#include "client/server/HokmClient.h"
#include "client/shell/Init.h"
#include "client/shell/Menu.h"

namespace hokm::client::testing {
namespace {

// The screen gets raw pointers into the harness and the menu. The menu is declared before the
// history, so the history is destroyed first, and the harness in the base outlives both.
class MatchHistoryTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        Menu::Services m;
        m.scheduler = &h.scheduler();
        m.prefs = &h.prefs();
        menu = std::make_unique<Menu>(m);
        s.scheduler = &h.scheduler();
        s.prefs = &h.prefs();
        s.client = &h.client();
        s.menu = menu.get();
        history = std::make_unique<MatchHistory>(s);
        // The user id is known once the base SetUp has brought the client to the menu. The tests
        // put it among a game's player ids to say where the user sat.
        me = h.client().SessionUserId();
    }
    // A waiting replay is held statically, so it would outlive the test that opened it; taking it
    // here keeps the next test's HasWaiting check honest.
    void TearDown() override { ReplayPlayer::TakeWaiting(); }
    // Asks for the replay and waits for its answer.
    void Replay(const protocol::Json& answer) {
        server.SetProcedure("get_match_record", QString::fromStdString(answer.dump()));
        history->OnBTN_Replay(kRecordedMatchId);
        // The loading panel going away marks the answer as handled, whether the record was
        // accepted or refused, so one wait serves both outcomes.
        ASSERT_TRUE(h.RunUntil([&] { return !menu->loadingPanel(); }, 10));
        Advance(0.1);
    }
    // The record is written to text and parsed again, so it sits in the answer as a nested object
    // and not as a string.
    protocol::Json RecordAnswer(const protocol::MatchRecord& record) {
        return {{"success", true}, {"record", protocol::Json::parse(protocol::ToJson(record).dump())}};
    }

    ScreenServices s;
    std::unique_ptr<Menu> menu;
    std::unique_ptr<MatchHistory> history;
    std::string me;
};

TEST_F(MatchHistoryTest, ListsTheGamesFromTheUsersSide) {
    // Places 1 and 3 are teamA, 2 and 4 teamB. In M2 the user has place 2, so scoreB is ours: 5 to
    // 1, won. In M1 the user has place 1, so the same winner, teamB, means a loss by 2 to 3.
    const protocol::Json summaries = {
        {"success", true},
        {"matches",
         {{{"match_id", "M2"}, {"stake", 2}, {"round_count", 5}, {"finished_at", 1798010041872},
           {"player_ids", {"ai_1", me, "ai_3", "ai_4"}}, {"player_names", {"ai_1", "me", "ai_3", "ai_4"}},
           {"place", 2}, {"winner", "teamB"}, {"scoreA", 1}, {"scoreB", 5}, {"resigned", false}},
          {{"match_id", "M1"}, {"stake", 1}, {"round_count", 3}, {"finished_at", 1798000000000},
           {"player_ids", {me, "ai_2", "ai_3", "ai_4"}}, {"player_names", {"me", "ai_2", "ai_3", "ai_4"}},
           {"place", 1}, {"winner", "teamB"}, {"scoreA", 2}, {"scoreB", 3}, {"resigned", false}}}}};
    server.SetProcedure("list_match_records", QString::fromStdString(summaries.dump()));
    history->Open();
    ASSERT_TRUE(h.RunUntil([&] { return history->loaded(); }, 10));
    ASSERT_EQ(history->games()->count(), 2);
    const auto rows = history->games()->itemsAs<MatchHistoryItem>();
    EXPECT_EQ(rows[0]->matchId(), "M2");
    EXPECT_TRUE(rows[0]->won());
    EXPECT_EQ(rows[0]->ourScore(), 5);
    EXPECT_EQ(rows[0]->theirScore(), 1);
    EXPECT_FALSE(rows[1]->won());
    EXPECT_EQ(rows[1]->ourScore(), 2);
    EXPECT_EQ(rows[1]->theirScore(), 3);
    EXPECT_FALSE(history->failed());

    // This refusal is a well-formed answer with success false, not a broken connection; it must
    // set the failed flag without clearing the list.
    server.SetProcedure("list_match_records", R"({"success":false,"message":"no"})");
    history->Open();
    ASSERT_TRUE(h.RunUntil([&] { return history->failed(); }, 10));
    EXPECT_EQ(history->games()->count(), 2) << "the rows read before stay";
}

TEST_F(MatchHistoryTest, AGameTheServerGivesAndTheRulesReplayOpensOnTheTable) {
    QSignalSpy opened(history.get(), &MatchHistory::replayOpened);
    Replay(RecordAnswer(RecordedMatch(1, {"ai_1", "ai_2", me, "ai_4"})));
    ASSERT_EQ(opened.count(), 1);
    const std::optional<ReplayScript> waiting = ReplayPlayer::TakeWaiting();
    ASSERT_TRUE(waiting);
    // The user's id is third in the list given to RecordedMatch, which makes place 3.
    EXPECT_EQ(waiting->myPlace(), 3);
    EXPECT_EQ(menu->messageTxt(), "");
    // SetUp left the app online at table 2 with five rounds, so these three values show that
    // opening the replay replaced the settings of the online game.
    EXPECT_FALSE(Init::isOnline);
    EXPECT_EQ(Init::table, 1);
    EXPECT_EQ(Init::roundCount, 1);
}

TEST_F(MatchHistoryTest, ARefusedOrDamagedRecordShowsItsMessageAndOpensNothing) {
    QSignalSpy opened(history.get(), &MatchHistory::replayOpened);
    Replay({{"success", false}, {"message", "This match is not among your games."}});
    EXPECT_EQ(menu->messageTxt(), LocalizationManager::Text("replay.notYours"));

    protocol::MatchRecord record = RecordedMatch(1, {"ai_1", "ai_2", me, "ai_4"});
    // The record still parses and holds the same cards, but two of them have changed places, so
    // the fault shows only when the round is replayed by the rules.
    std::swap(record.rounds[0].cards[1].card, record.rounds[0].cards[6].card);
    Replay(RecordAnswer(record));
    EXPECT_EQ(menu->messageTxt(), LocalizationManager::Text("replay.damaged"));

    // Here the fault comes earlier: the record has a version and nothing to replay. The user sees
    // the same message as for a record that breaks the rules.
    Replay({{"success", true}, {"record", {{"version", 1}}}});
    EXPECT_EQ(menu->messageTxt(), LocalizationManager::Text("replay.damaged"));
    EXPECT_EQ(opened.count(), 0);
    EXPECT_FALSE(ReplayPlayer::HasWaiting());
}

}  // namespace
}  // namespace hokm::client::testing
