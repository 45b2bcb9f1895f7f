#pragma once
// What the match messages tell the running online game controller
// (HokmClient.onlineManager). Seats are the server's places 1 to 4.

#include <string>
#include <vector>

#include "protocol/ServerEvents.h"
#include "rules/Card.h"

namespace hokm::client {

class OnlineGameEvents {
public:
    virtual ~OnlineGameEvents() = default;

    virtual void StartNewGame(const std::vector<Card>& cards, int playerIndex, int leader,
                              const std::vector<std::string>& playerNames,
                              const std::vector<std::string>& playerIds) = 0;
    virtual void HokmSelected(Suit trump, int player) = 0;
    virtual void OnPlayCard(int player, const Card& card, bool autoPlayed) = 0;
    virtual void EndTrickOnline(int winner, int teamA, int teamB) = 0;
    virtual void EndRound(int round, const std::string& winner, int scoreA, int scoreB) = 0;
    virtual void SetRound(int round) = 0;
    // winner: the winning team as the server names it ("teamA", "teamB").
    virtual void EndGame(const std::string& winner) = 0;
    virtual void ReceivedPing(int currentTick) = 0;
    virtual void SetupGameStateAfteReJoin(const protocol::GameStateData& state) = 0;
    virtual void PlayerLeft(int seat, const std::string& userId) = 0;
    virtual void ChatReceived(int id, bool isChat, int tab, int player) = 0;
    virtual void GiftReceived(int id, int from, int to) = 0;
    // The realtime socket closed while the table screen is open.
    virtual void OnDisconnectedServer() = 0;
    // A rejoin found the match gone.
    virtual void GameEndedAfterReJoin() = 0;
    // The server's commitment to a round's deal, sent before the deal, and
    // the round's seed, revealed after it (hex).
    virtual void DealCommitted(int /*round*/, const std::string& /*commitment*/) {}
    virtual void DealRevealed(int /*round*/, const std::string& /*seed*/) {}
    // A seat's player dropped ("reconnecting"), is played by the server
    // ("bot") or came back ("back").
    virtual void SeatStateChanged(int /*player*/, const std::string& /*state*/) {}
};

}  // namespace hokm::client
