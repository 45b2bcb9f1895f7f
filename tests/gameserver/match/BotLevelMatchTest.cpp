// The computer seats of a match play at its stake's bot level.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "MatchHubFixture.h"

namespace hokm::server::testing {
namespace {

using protocol::OpCode;

// A real bot of the asked level that notes each decision it makes, by seat.
class WatchedBot : public Bot {
public:
    WatchedBot(BotLevel level, std::uint64_t seed, std::map<int, int>& hokms, std::map<int, int>& cards)
        : bot_(MakeBot(level, seed)), hokms_(hokms), cards_(cards) {}
    Suit ChooseHokm(const SeatView& view) override {
        ++hokms_[view.seat];
        return bot_->ChooseHokm(view);
    }
    std::size_t ChooseCard(const SeatView& view) override {
        ++cards_[view.seat];
        return bot_->ChooseCard(view);
    }

private:
    std::unique_ptr<Bot> bot_;
    std::map<int, int>& hokms_;
    std::map<int, int>& cards_;
};

MatchSettings WithHardStakeTwo() {
    MatchSettings s = ShortSettings();
    s.stakes[1].botLevel = BotLevel::Hard;
    return s;
}

class BotLevelMatchTest : public MatchHubTest {
protected:
    BotLevelMatchTest() : MatchHubTest(WithHardStakeTwo()) {
        hub.SetBotFactory([this](BotLevel level, std::uint64_t seed) {
            made.push_back(level);
            return std::make_unique<WatchedBot>(level, seed, botHokms, botCards);
        });
    }

    std::vector<BotLevel> made;      // the level of every bot made, in order
    std::map<int, int> botHokms;     // hokms the bots named, by seat
    std::map<int, int> botCards;     // cards the bots chose, by seat
};

TEST_F(BotLevelMatchTest, AHardStakesComputerSeatsArePlayedByHardBotsAndATimedOutPlayerIsNot) {
    Presence me = User(1);
    std::string id = hub.CreateHokmMatch(me, {{"open", 2}}).matchId;
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(made, std::vector<BotLevel>(3, BotLevel::Hard));

    // The player stays but never acts: every one of their turns times out.
    Send(me, {{"match_join", {{"match_id", id}}}});
    SendOp(me, id, OpCode::GameReady, {{"eventName", "trump_chosen"}, {"trump", ""}});
    for (int i = 0; i < 2000 && ledger.results.empty(); ++i) hub.AdvanceTime(settings.botMoveMaxMs);
    ASSERT_EQ(ledger.results.size(), 1u);
    EXPECT_EQ(ledger.results[0].roundCount, RoundsOf(2));

    std::map<int, int> hokms;  // by seat, as everyone heard them
    std::map<int, int> cards;
    int myTimedOutCards = 0;
    for (const Event& e : TakeEvents(me)) {
        if (e.name() == "trump_chosen") ++hokms[e.data["player"].get<int>() - 1];
        if (e.name() != "card_played") continue;
        const int seat = e.data["player"].get<int>() - 1;
        if (seat == 0) {
            EXPECT_TRUE(e.data["auto_played"].get<bool>());
            ++myTimedOutCards;
        } else {
            ++cards[seat];
        }
    }
    EXPECT_GT(myTimedOutCards, 0);
    // Every decision of a computer seat was its hard bot's, and the player's seat never asked one.
    EXPECT_EQ(botCards, cards);
    hokms.erase(0);
    EXPECT_EQ(botHokms, hokms);
    EXPECT_EQ(botCards.count(0), 0u);
    EXPECT_EQ(botHokms.count(0), 0u);
}

TEST_F(BotLevelMatchTest, EveryOtherMatchKeepsNormalBotsAndMatchmakingUsesTheStakesLevel) {
    hub.CreateHokmMatch(User(1), {{"open", 1}});
    EXPECT_EQ(made, std::vector<BotLevel>(3, BotLevel::Normal)) << "a stake left at the default";

    made.clear();
    MatchHub::TableMatch table;
    table.tableId = "t1";
    table.humans[0] = User(2);
    hub.CreateTableMatch(table);
    EXPECT_EQ(made, std::vector<BotLevel>(3, BotLevel::Normal)) << "a custom table";

    made.clear();
    Send(User(3), Ticket(2));
    Send(User(4), Ticket(2));
    hub.AdvanceTime(settings.matchmakerMaxWaitMs);
    EXPECT_EQ(made, std::vector<BotLevel>(2, BotLevel::Hard)) << "two players matched at the hard stake";
}

}  // namespace
}  // namespace hokm::server::testing
