#pragma once
// What the table view asks of the online game and its server client; the
// online controller implements it.

#include "client/table/OnlineCardRules.h"
#include "platform/Task.h"
#include "rules/GameState.h"

namespace hokm::client {

class OnlineTableLink : public OnlineCardRules {
public:
    virtual GameState currentState() const = 0;
    virtual void SendHokm(int suit) = 0;
    virtual void OnFinishTime_SelectHokm() = 0;
    virtual void ReShuffleWithGem() = 0;
    virtual void ReceivedPing(int value) = 0;
    virtual void LeaveMatch() = 0;

    // The user's second-currency balance (the wallet copy).
    virtual int Bors() const = 0;
    // Server steps; a transport or server failure arrives as an exception.
    virtual Task<> SendResetTrumpTime() = 0;
    // Applies a signed change; false when the server refused it.
    virtual Task<bool> Wallet_Update(int coins, int bors, int vipTime) = 0;
    virtual Task<bool> ReJoinMatchAfterReconnect() = 0;
    virtual Task<> SendGetGameState() = 0;
};

}  // namespace hokm::client
