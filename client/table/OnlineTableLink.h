#pragma once
// What the table view asks of the online game and its server client; the
// online controller implements it.

#include <QStringList>
#include <optional>

#include "client/table/OnlineCardRules.h"
#include "client/table/PlayerProfile.h"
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

    // Player panels: the profile cache (bot ids are skipped by the fetch),
    // the user's own account and wallet, friend requests.
    virtual Task<> GetProfiles(const QStringList& ids) = 0;
    virtual std::optional<PlayerProfile> CachedProfile(const QString& id) const = 0;
    virtual PlayerProfile OwnProfile() const = 0;
    virtual int Coins() const = 0;
    virtual void SendFriendReq(const QString& idOrName, bool isBot) = 0;
    virtual bool HaveSentFriendReq(const QString& id) const = 0;
    // The player is a friend already, or the user has asked them before.
    virtual bool AlreadyFriends(const QString& id) const = 0;

    // The end of the game: the server's settlement of the user's seat, the
    // win and loss counts and trophies of the profile, and the menu's flag
    // that shows a win's coins arriving.
    virtual Task<> Wallet_EndGame(int reward, int xp, int cup) = 0;
    virtual void UpdateWinLoseTroghy(int win, int lose, int troghy) = 0;
    virtual void SetAfterGameWin() = 0;
};

}  // namespace hokm::client
