/*
 * Turns each game event into one line of text, the method's name followed by its arguments, and
 * appends it to a shared list, so a test can check both content and order by comparing strings.
 * Events with only numeric arguments go through one template helper, and those carrying text build
 * their line themselves. Arguments too large for a line, such as the cards of a hand or a rejoin
 * state, are kept in separate members that hold just the latest value.
 */
#pragma once
// An online game controller that writes down every call it gets.

#include <string>
#include <vector>

#include "client/server/OnlineGameEvents.h"
#include "rules/Card.h"

namespace hokm::client::testing {

class RecordingGame : public OnlineGameEvents {
public:
    std::vector<std::string> calls;
    // Overwritten by each new hand, while the matching line in the list gives only the number of
    // cards.
    std::vector<Card> lastHand;
    std::vector<std::string> lastNames, lastIds;
    protocol::GameStateData lastState;
    // Counted apart from the list, so a test can check for repeated reports without searching the
    // lines.
    int disconnections = 0;

    void StartNewGame(const std::vector<Card>& cards, int playerIndex, int leader,
                      const std::vector<std::string>& playerNames,
                      const std::vector<std::string>& playerIds) override {
        lastHand = cards;
        lastNames = playerNames;
        lastIds = playerIds;
        Record("StartNewGame", playerIndex, leader, static_cast<int>(cards.size()));
    }
    // The suit is written as its enum number, so Hearts chosen by player 2 reads "HokmSelected 3
    // 2".
    void HokmSelected(Suit trump, int player) override { Record("HokmSelected", static_cast<int>(trump), player); }
    void OnPlayCard(int player, const Card& card, bool autoPlayed) override {
        Record("OnPlayCard", player, static_cast<int>(card.CardSuit), static_cast<int>(card.CardRank), autoPlayed);
    }
    void EndTrickOnline(int winner, int teamA, int teamB) override { Record("EndTrickOnline", winner, teamA, teamB); }
    // Built by hand because the winner is text and the helper takes only values it can cast to
    // int.
    void EndRound(int round, const std::string& winner, int scoreA, int scoreB) override {
        calls.push_back("EndRound " + std::to_string(round) + " " + winner + " " + std::to_string(scoreA) + " " +
                        std::to_string(scoreB));
    }
    void SetRound(int round) override { Record("SetRound", round); }
    void EndGame(const std::string& winner) override { calls.push_back("EndGame " + winner); }
    void ReceivedPing(int currentTick) override { Record("ReceivedPing", currentTick); }
    // Keeps the full state, as the line shows only the player's index, the turn and the number of
    // cards in the trick.
    void SetupGameStateAfteReJoin(const protocol::GameStateData& state) override {
        lastState = state;
        Record("SetupGameStateAfteReJoin", state.player_index, state.turn, static_cast<int>(state.trick.size()));
    }
    void PlayerLeft(int seat, const std::string& userId) override {
        calls.push_back("PlayerLeft " + std::to_string(seat) + " " + userId);
    }
    void ChatReceived(int id, bool isChat, int tab, int player) override {
        Record("ChatReceived", id, isChat, tab, player);
    }
    void GiftReceived(int id, int from, int to) override { Record("GiftReceived", id, from, to); }
    // Raises the counter and adds a line, so the event also keeps its place among the others.
    void OnDisconnectedServer() override {
        ++disconnections;
        calls.push_back("OnDisconnectedServer");
    }
    void GameEndedAfterReJoin() override { calls.push_back("GameEndedAfterReJoin"); }
    void DealCommitted(int round, const std::string& commitment) override {
        calls.push_back("DealCommitted " + std::to_string(round) + " " + commitment);
    }
    void DealRevealed(int round, const std::string& seed) override {
        calls.push_back("DealRevealed " + std::to_string(round) + " " + seed);
    }
    void SeatStateChanged(int player, const std::string& state) override {
        calls.push_back("SeatStateChanged " + std::to_string(player) + " " + state);
    }

private:
    // Accepts any mix of numbers and flags. The cast to int makes a bool read as 1 or 0, and the
    // fold adds the values from left to right: ("ChatReceived", 5, true, 2, 1) becomes
    // "ChatReceived 5 1 2 1". Enums are cast by the callers.
    template <class... Ints>
    void Record(const char* name, Ints... values) {
        std::string line = name;
        ((line += " " + std::to_string(static_cast<int>(values))), ...);
        calls.push_back(line);
    }
};

}  // namespace hokm::client::testing
