// Entry fees and settlement as the match hub drives them: who is admitted, when
// fees go back, and that match_end waits for the stored result.
#include <algorithm>

#include "MatchHubFixture.h"

namespace hokm::server::testing {
namespace {

using protocol::OpCode;

json Ready() { return {{"eventName", "trump_chosen"}, {"trump", ""}}; }

bool Has(const std::vector<Event>& events, const char* name) {
    return std::any_of(events.begin(), events.end(), [&](const Event& e) { return e.name() == name; });
}

class MatchAdmissionTest : public MatchHubTest {
protected:
    // Two humans matched at a stake (after the matchmaker's wait); returns the match id.
    std::string PairMatch(int stake) {
        // Both tickets must name the same stake and be in place before the clock moves, since two
        // players are matched only once the maximum wait has run out.
        Send(User(1), Ticket(stake));
        Send(User(2), Ticket(stake));
        hub.AdvanceTime(settings.matchmakerMaxWaitMs);
        std::string id;
        for (int n = 1; n <= 2; ++n) {
            // Taking both players' envelopes also clears their queues, so a later Take in the test
            // sees just what its own steps caused.
            for (const json& e : Take(User(n))) {
                if (e.contains("matchmaker_matched")) id = e["matchmaker_matched"]["match_id"];
            }
        }
        // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function
        // that returns a value.
        EXPECT_FALSE(id.empty());
        return id;
    }
    // Keeps the whole error object, so that a test can check the code as well as the message;
    // ErrorsIn gives the messages alone.
    static std::vector<json> ErrorEnvelopes(const std::vector<json>& envelopes) {
        std::vector<json> errors;
        for (const json& e : envelopes) {
            if (e.contains("error")) errors.push_back(e["error"]);
        }
        return errors;
    }
};

TEST_F(MatchAdmissionTest, ASeatWhoseFeeCannotBeTakenIsRejectedAndTheDealDoesNotWaitForIt) {
    std::string id = PairMatch(1);
    // Must come after PairMatch: a player already short of coins would have the ticket itself
    // refused and would never reach the join.
    ledger.broke.insert("user2");  // spent the coins after the search began
    Send(User(1), {{"cid", "j"}, {"match_join", {{"match_id", id}}}});
    Send(User(2), {{"cid", "j"}, {"match_join", {{"match_id", id}}}});
    auto refused = ErrorEnvelopes(Take(User(2)));
    ASSERT_EQ(refused.size(), 1u);
    // A fee refused at the join answers with code 5, while a refused ticket in the next test
    // answers with code 3.
    EXPECT_EQ(refused[0]["code"], 5);
    EXPECT_EQ(refused[0]["message"], "Not enough coins for the entry fee (100 coins).");
    EXPECT_EQ(ledger.admitted, (std::vector<std::pair<std::string, std::string>>{{id, "user1"}}));

    // user1 alone reports ready. Getting a hand from that single report proves that the seat of
    // user2 no longer counts towards the players the deal waits for.
    SendOp(User(1), id, OpCode::GameReady, Ready());
    auto events = TakeEvents(User(1));
    EXPECT_TRUE(Has(events, "your_hand")) << "dealt at once: the refused seat is not waited for";
    SendOp(User(2), id, OpCode::GameReady, Ready());
    EXPECT_EQ(ErrorsIn(Take(User(2))), std::vector<std::string>{"Not a player of this match"});
}

TEST_F(MatchAdmissionTest, NobodyIsMatchedOrGivenAMatchTheyCannotPayFor) {
    ledger.broke.insert("user5");
    struct Case {
        json numbers;
        const char* message;
    };
    // user5 cannot pay, yet stakes 9 and 1.5 are answered with a complaint about the number: an
    // invalid stake is reported ahead of missing coins. Stake 1 is valid, so there the 100 coin
    // fee decides.
    for (const Case& c : {Case{{{"open", 1}}, "Not enough coins for the entry fee (100 coins)."},
                          Case{{{"open", 9}}, "There is no stake 9"},
                          Case{{{"open", 1.5}}, "The stake must be a stake number"}}) {
        json ticket = Ticket(1);
        ticket["matchmaker_add"]["numeric_properties"] = c.numbers;
        ticket["matchmaker_add"]["query"] = "+properties.mode:hokm";
        ticket["cid"] = "t";
        Send(User(5), ticket);
        auto errors = ErrorEnvelopes(Take(User(5)));
        ASSERT_EQ(errors.size(), 1u) << c.numbers;
        EXPECT_EQ(errors[0]["code"], 3);
        EXPECT_EQ(errors[0]["message"], c.message);
    }
    // A free search needs no coins.
    json free = Ticket(1);
    // With no "open" number the ticket names no stake, so the same penniless user5 gets a ticket
    // instead of an error.
    free["matchmaker_add"]["numeric_properties"] = json::object();
    free["matchmaker_add"]["query"] = "+properties.mode:hokm";
    Send(User(5), free);
    EXPECT_TRUE(Take(User(5)).at(0).contains("matchmaker_ticket"));

    // Creating a match directly goes through the same two checks as a ticket: user5 lacks the 500
    // coins of stake 2, and user6, who is not marked broke, still fails on the unknown stake 5.
    EXPECT_EQ(hub.CreateHokmMatch(User(5), {{"open", 2}}).refusal, "Not enough coins for the entry fee (500 coins).");
    EXPECT_EQ(hub.CreateHokmMatch(User(6), {{"open", 5}}).refusal, "There is no stake 5");
    // A refusal must leave nothing behind, neither a match nor a fee taken for one.
    EXPECT_EQ(hub.ActiveMatches(), 0u);
    EXPECT_TRUE(ledger.admitted.empty());
}

TEST_F(MatchAdmissionTest, TheRoundCountOfAMatchmadeMatchIsItsStakesOwn) {
    std::string id = FourHumanMatch(2);
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(ErrorsIn(Take(User(n))).empty()) << "the stake's own count is taken";
    // Stake 2 plays 2 rounds, so asking for 1 is refused with the fixed count in the message.
    SendOp(User(1), id, OpCode::RoundCount, {{"eventName", "set_round"}, {"round", 1}});
    EXPECT_EQ(ErrorsIn(Take(User(1))), std::vector<std::string>{"The round count of this match is 2"});
    // Resigning ends the match straight away, which produces a settled result whose stored round
    // count can be compared with the stake's.
    SendOp(User(1), id, OpCode::Resign, {{"id", "user1"}});
    ASSERT_EQ(ledger.results.size(), 1u);
    EXPECT_EQ(ledger.results[0].roundCount, 2);

    // A free match still takes the players' count.
    Send(User(7), {{"cid", "c"}, {"match_create", json::object()}});
    std::string free = Take(User(7)).at(0)["match"]["match_id"];
    SendOp(User(7), free, OpCode::RoundCount, {{"eventName", "set_round"}, {"round", 1}});
    EXPECT_TRUE(ErrorsIn(Take(User(7))).empty());
}

TEST_F(MatchAdmissionTest, EveryoneLeavingBeforeTheDealCancelsTheMatchAndRefundsItsFees) {
    std::string id = PairMatch(1);
    // Both players join but neither reports ready, so no cards have been dealt when they leave.
    for (int n = 1; n <= 2; ++n) Send(User(n), {{"match_join", {{"match_id", id}}}});
    Send(User(1), {{"match_leave", {{"match_id", id}}}});
    EXPECT_EQ(hub.ActiveMatches(), 1u) << "one player is still there";
    Send(User(2), {{"match_leave", {{"match_id", id}}}});
    EXPECT_EQ(hub.ActiveMatches(), 0u);
    // One refund is issued for the match id as a whole, not one per player, and it comes with the
    // last departure. No result is settled as well, so the fees are not handled twice.
    EXPECT_EQ(ledger.refunds, std::vector<std::string>{id});
    EXPECT_TRUE(ledger.results.empty());
    // Empties the queue first, so that the comparison below sees just the answer to the late join.
    Take(User(1));
    Send(User(1), {{"match_join", {{"match_id", id}}}});
    EXPECT_EQ(ErrorsIn(Take(User(1))), std::vector<std::string>{"Match not found"});
}

TEST_F(MatchAdmissionTest, AResultTheStoreRefusesIsRetriedAndTheEndWaitsForIt) {
    std::string id = FourHumanMatch(2);
    for (int n = 1; n <= 4; ++n) Take(User(n));
    // Two failures cover the attempt made at the resignation and the first retry; the third
    // attempt, one more retry interval later, succeeds. Set after the match is running so that it
    // affects this settlement alone.
    ledger.settlementsToFail = 2;
    SendOp(User(2), id, OpCode::Resign, {{"id", "user2"}});
    auto events = TakeEvents(User(1));
    ASSERT_EQ(events.size(), 1u);
    // The winner is announced at once as pending, but match_end is held back until the ledger has
    // stored the result.
    EXPECT_EQ(events[0].name(), "result_pending");
    EXPECT_EQ(events[0].data["winner"], "teamA");
    EXPECT_TRUE(ledger.results.empty());

    hub.AdvanceTime(settings.resultRetryMs);  // the second try fails too: nothing new to say
    auto meanwhile = EventsIn(Take(User(1)), true);
    EXPECT_FALSE(Has(meanwhile, "match_end"));
    EXPECT_FALSE(Has(meanwhile, "result_pending"));
    EXPECT_TRUE(Has(meanwhile, "ping")) << "the match stays alive while it waits";
    // Another player of the match sees no error either while the result is outstanding.
    EXPECT_EQ(ErrorsIn(Take(User(3))), std::vector<std::string>{});

    hub.AdvanceTime(settings.resultRetryMs);
    // Exactly one result is recorded after three attempts, and match_end then names the same
    // winner that result_pending gave.
    ASSERT_EQ(ledger.results.size(), 1u);
    events = TakeEvents(User(1));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name(), "match_end");
    EXPECT_EQ(events[0].data["winner"], "teamA");
}

}  // namespace
}  // namespace hokm::server::testing
