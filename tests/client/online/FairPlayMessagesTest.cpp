// What the online table shows of a fair game as the match messages bring
// it: the deal check's mark from the committed round and its revealed seed,
// and a dropped player's panel, reconnecting, then a bot, then back, also
// as a game state has it after a rejoin.

#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "client/online/DealVerifier.h"
#include "client/table/PlayerHud.h"
#include "client/table/PlayerPanels.h"
#include "protocol/DealProof.h"

namespace hokm::client::testing {
namespace {

class FairPlayMessagesTest : public OnlineFixture {
protected:
    // Round 1 of match M1 from a known seed: the server's commitment, the
    // user's hand at place me, the hakem's first card, and the seed.
    void PlayRoundOne(int me, bool commitFirst, const std::string& revealed = {}) {
        protocol::DealSeed seed{};
        for (std::size_t i = 0; i < seed.size(); ++i) seed[i] = static_cast<std::uint8_t>(i * 3 + 1);
        const protocol::RecomputedDeal deal = protocol::RecomputeDeal(seed, std::nullopt);
        const int hakem = deal.hakem + 1;
        const Json started = {{"eventName", "match_started"}, {"leader", hakem}, {"round", 1},
                              {"commitment", protocol::DealCommitment(seed, "M1", 1)}};
        if (commitFirst) Event(started.dump());
        DealRound(me, hakem, deal.hands[static_cast<std::size_t>(deal.hakem)].front().CardSuit,
                  deal.hands[static_cast<std::size_t>(me - 1)]);
        if (!commitFirst) Event(started.dump());
        if (hakem != me) {
            Event(msg::CardPlayed(hakem, deal.hands[static_cast<std::size_t>(deal.hakem)].front()));
            Advance(0.5);
        }
        Json end = Json::parse(msg::RoundEnd(1, 1, 0));
        end["seed"] = revealed.empty() ? protocol::DealSeedHex(seed) : revealed;
        Event(end.dump());
        Advance(0.1);
    }
    DealVerifier& verifier() { return *online->dealVerifier(); }
    PlayerHud& Panel(int place, int me) { return ui->players()->hud((place - me + 4) % 4); }
    void SeatState(int player, const char* state) {
        Event(Json{{"eventName", "seat_state"}, {"player", player}, {"state", state}, {"grace_ms", 0}}.dump());
    }
};

TEST_F(FairPlayMessagesTest, ARoundDealtAsCommittedIsMarkedVerifiedWhenItsSeedArrives) {
    PlayRoundOne(2, true);
    EXPECT_EQ(verifier().mark(), DealVerifier::Verified);
    EXPECT_EQ(verifier().round(), 1);
}

TEST_F(FairPlayMessagesTest, ACommitmentAfterTheHandOrAnotherSeedIsAWarning) {
    PlayRoundOne(2, false);
    EXPECT_EQ(verifier().mark(), DealVerifier::Warning);
    EXPECT_EQ(verifier().problem(), DealVerifier::LateCommitment);

    OpenTable();
    PlayRoundOne(2, true, std::string(64, 'a'));
    EXPECT_EQ(verifier().mark(), DealVerifier::Warning);
    EXPECT_EQ(verifier().problem(), DealVerifier::SeedMismatch);
}

TEST_F(FairPlayMessagesTest, ADroppedPlayersPanelShowsReconnectingThenBotUntilTheyAreBack) {
    DealRound(1, 2);
    PlayerHud& third = Panel(3, 1);
    EXPECT_EQ(third.connectionState(), PlayerHud::Connected);
    SeatState(3, "reconnecting");
    EXPECT_EQ(third.connectionState(), PlayerHud::Reconnecting);
    SeatState(3, "bot");
    EXPECT_EQ(third.connectionState(), PlayerHud::Bot);
    SeatState(3, "nonsense");
    EXPECT_EQ(third.connectionState(), PlayerHud::Bot);
    SeatState(3, "back");
    EXPECT_EQ(third.connectionState(), PlayerHud::Connected);
    // Only that panel changed; the user's own never shows the user away.
    SeatState(1, "reconnecting");
    for (int place = 1; place <= 4; ++place) EXPECT_EQ(Panel(place, 1).connectionState(), PlayerHud::Connected);
}

// After a rejoin the panels show the seats as the game state has them,
// whatever they showed before the drop.
TEST_F(FairPlayMessagesTest, AGameStateSetsEveryPanelsConnection) {
    DealRound(1, 2);
    SeatState(2, "reconnecting");
    SeatState(3, "bot");
    Json state = Json::parse(msg::GameState(1, StandardHand(), "Hearts", 0, 0, 0, 0, 2, 2, {}));
    state["seats"] = Json::array({{{"player", 1}, {"state", "bot"}, {"grace_ms", 0}},
                                  {{"player", 2}, {"state", "present"}, {"grace_ms", 0}},
                                  {{"player", 3}, {"state", "reconnecting"}, {"grace_ms", 12000}},
                                  {{"player", 4}, {"state", "bot"}, {"grace_ms", 0}}});
    Event(state.dump());
    EXPECT_EQ(Panel(1, 1).connectionState(), PlayerHud::Connected);
    EXPECT_EQ(Panel(2, 1).connectionState(), PlayerHud::Connected);
    EXPECT_EQ(Panel(3, 1).connectionState(), PlayerHud::Reconnecting);
    EXPECT_EQ(Panel(4, 1).connectionState(), PlayerHud::Bot);
}

}  // namespace
}  // namespace hokm::client::testing
