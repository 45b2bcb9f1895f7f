#pragma once
// An online table without a window: the real HokmClient connected to a
// scripted stand-in server (which records what the client sends), the
// table view and the online controller on the manual game clock, and a
// manual real clock for the ping watchdog. Match messages go in through the
// client's own match-state handler, as the socket delivers them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ClientHarness.h"
#include "FakeGameServer.h"
#include "client/online/OnlineManager.h"
#include "client/table/TableServices.h"
#include "client/table/UIManager.h"
#include "platform/RealClock.h"
#include "rules/Card.h"

namespace hokm::client::testing {

using Json = nlohmann::json;

// Match messages as the server writes them.
namespace msg {
Json CardOf(const Card& card);
std::string YourHand(int me, int hakem, const std::vector<Card>& hand,
                     const std::vector<std::string>& ids = {"user-1", "ai_2", "ai_3", "ai_4"});
std::string TrumpChosen(Suit suit, int hakem);
std::string CardPlayed(int player, const Card& card, bool autoPlayed = false);
std::string TrickEnd(int winner, int teamA, int teamB);
std::string RoundEnd(int round, int scoreA, int scoreB);
std::string MatchEnd(const std::string& winner);
std::string Ping(int tick);
std::string GameState(int me, const std::vector<Card>& hand, const std::string& trump, int tricksA, int tricksB,
                      int roundsA, int roundsB, int leader, int turn, const std::vector<std::pair<int, Card>>& trick);
}  // namespace msg

// The user's thirteen cards in deal order (the first five are the hakem's packet).
std::vector<Card> StandardHand();

class OnlineFixture : public ::testing::Test {
protected:
    OnlineFixture();
    ~OnlineFixture() override;

    // The client reaches the menu, the table screen opens online at stake 2
    // and its first second passes (ready and round count sent).
    void SetUp() override;
    // A new table screen (the one open before closes).
    void OpenTable();

    void Event(const std::string& text, const std::string& matchId = "M1");
    void Advance(double seconds) { h.Advance(seconds); }
    // Deals a round: the hand arrives and the first five are dealt; with
    // another hakem the hokm follows and the rest is dealt.
    void DealRound(int me, int hakem, Suit hokm = Suit::Hearts, const std::vector<Card>& hand = StandardHand());
    // The match messages the client sent: op code and body.
    struct Sent {
        int op;
        Json body;
    };
    std::vector<Sent> SentMessages();
    std::vector<Sent> SentWithOp(int op);

    TableCards& cards() { return *ui->tableCards(); }
    int HandCount(int position);
    // The faces of the user's card objects, in display order.
    std::vector<std::string> ShownHand();

    FakeGameServer server;
    ClientHarness h;
    hokm::ManualRealClock realClock;
    std::vector<std::string> designEvents;
    int breakSounds = 0;
    std::unique_ptr<UIManager> ui;
    std::unique_ptr<OnlineManager> online;
};

}  // namespace hokm::client::testing
