#pragma once
// The controller of the table screen in an online game. The server runs the
// match; this follows its messages, keeps the client's own picture of the
// game (the hand, the trick, the hakem, the hokm, whose turn it is, the
// score, the phase), drives the table view to show it and sends the user's
// two decisions, the hokm and each card, after checking that the user may
// play the card. It watches the server's pings (8.5 s of real time closes
// the socket), shows the disconnection panel when the socket closes, rejoins
// when the app regains focus, and rebuilds the table from the server's game
// state after a rejoin. Messages that do not fit the game as it stands (out
// of order, another seat's or a card the user does not hold) are logged and
// dropped.

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/server/OnlineGameEvents.h"
#include "client/table/OnlineTableLink.h"
#include "client/table/TableServices.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"
#include "rules/Card.h"
#include "rules/GameState.h"

namespace hokm {
class RealClock;
}

namespace hokm::client {

class DealVerifier;
struct MatchPresenceEvent;
class HokmClient;
class UIManager;

class OnlineManager : public QObject,
                      public QQmlParserStatus,
                      public OnlineGameEvents,
                      public OnlineTableLink {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_MOC_INCLUDE("client/table/UIManager.h")
    Q_MOC_INCLUDE("client/online/DealVerifier.h")
    Q_PROPERTY(hokm::client::UIManager* uiManager READ uiManager WRITE setUiManager NOTIFY uiManagerChanged)
    Q_PROPERTY(bool sentReqPanel READ sentReqPanel NOTIFY sentReqPanelChanged)
    Q_PROPERTY(int phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(hokm::client::DealVerifier* dealVerifier READ dealVerifier CONSTANT)

public:
    static constexpr double kStartDelaySeconds = 1;
    static constexpr double kPingTimeoutSeconds = 8.5;
    // How long (real time) an asked-for game state is awaited before the
    // disconnection panel offers the rejoin again.
    static constexpr double kGameStateWaitSeconds = 8.5;
    static constexpr double kSentReqNoticeSeconds = 2;
    static constexpr int kFriendLimit = 50;
    static constexpr int kNotYourTurn = 99;
    static constexpr int kFirstPacket = 5;
    static constexpr int kHandSize = 13;

    struct Services {
        TableServices table;
        HokmClient* client = nullptr;
        const hokm::RealClock* realClock = nullptr;  // the ping watchdog's clock
        // The end-of-game panel's win sets the menu's after-win flag.
        std::function<void()> afterGameWin;
    };

    // From QML: the app's services.
    explicit OnlineManager(QObject* parent = nullptr);
    OnlineManager(Services services, QObject* parent = nullptr);
    ~OnlineManager() override;

    UIManager* uiManager() const;
    // Registers with the table view, when the game is online.
    void setUiManager(UIManager* ui);

    void classBegin() override {}
    // The screen starts on the next frame once it is built.
    void componentComplete() override;
    // Registers with the game-server client and, one second later, starts
    // the watchdog and tells the server the table is ready.
    void StartScreen();
    // Stops every timed routine and leaves the game-server client.
    void EndScreen();

    // OnlineGameEvents (places 1..4).
    void StartNewGame(const std::vector<Card>& myCards, int id, int hakem, const std::vector<std::string>& playernames,
                      const std::vector<std::string>& playerIds) override;
    void HokmSelected(Suit suit, int player) override;
    void OnPlayCard(int playerID, const Card& card, bool autoplay) override;
    void EndTrickOnline(int winner, int scoreA, int scoreB) override;
    void EndRound(int round, const std::string& winner, int scoreA, int scoreB) override;
    void SetRound(int round) override;
    void EndGame(const std::string& winner) override;
    void ReceivedPing(int currentTick) override;
    void SetupGameStateAfteReJoin(const protocol::GameStateData& gameState) override;
    void PlayerLeft(int seat, const std::string& userId) override;
    void ChatReceived(int id, bool isChat, int tab, int player) override;
    void GiftReceived(int id, int from, int to) override;
    void OnDisconnectedServer() override;
    void GameEndedAfterReJoin() override;
    void DealCommitted(int round, const std::string& commitment) override;
    void DealRevealed(int round, const std::string& seed) override;
    void SeatStateChanged(int player, const std::string& state) override;

    // OnlineTableLink: what the table view asks.
    bool CanPlay(const Card& card) override;
    bool CardClicked(const Card& card) override;
    GameState currentState() const override { return currentState_; }
    void SendHokm(int suit) override;
    void OnFinishTime_SelectHokm() override;
    void OnFinishTime_PlayCard();
    void ReShuffleWithGem() override;
    void LeaveMatch() override;
    int Bors() const override;
    Task<> SendResetTrumpTime() override;
    Task<bool> Wallet_Update(int coins, int bors, int vipTime) override;
    Task<bool> ReJoinMatchAfterReconnect() override;
    Task<> SendGetGameState() override;
    Task<> GetProfiles(const QStringList& ids) override;
    std::optional<PlayerProfile> CachedProfile(const QString& id) const override;
    PlayerProfile OwnProfile() const override;
    int Coins() const override;
    void SendFriendReq(const QString& idOrName, bool isBot) override;
    bool HaveSentFriendReq(const QString& id) const override;
    bool AlreadyFriends(const QString& id) const override { return knownFriends_.contains(id); }
    Task<> Wallet_EndGame(int reward, int xp, int cup) override;
    void UpdateWinLoseTroghy(int win, int lose, int troghy) override;
    void SetAfterGameWin() override;

    // The app lost or regained focus.
    void OnApplicationFocus(bool focused);

    bool IsValidCardPlay(const Card& card) const;
    static std::string RankToServerString(Rank rank);
    // Shuffles the list in place (the engine's random source) and returns it.
    static std::vector<Card>& Shuffle(std::vector<Card>& list);

    // The client's picture of the game.
    const std::vector<Card>& playerCards() const { return playerCards_; }
    const std::vector<Card>& trickCards() const { return trickCards_; }
    // The seats (places 1..4) that played the trick's cards, in the same order.
    const std::vector<int>& trickPlayers() const { return trickPlayers_; }
    // The user's card is on its way to the server.
    bool cardInFlight() const { return thrownCard_.has_value(); }
    int myPlace() const { return myPlace_; }
    int hakemPlayerIndex() const { return hakemPlayerIndex_; }
    std::optional<Suit> HokmSuit() const { return hokmSuit_; }
    const std::array<std::string, 4>& playerNames() const { return playerNames_; }
    int team1Score() const { return team1Score_; }
    int team2Score() const { return team2Score_; }
    int round() const { return round_; }
    int nextTurn() const { return nextTurn_; }
    int playedCardsInTrick() const { return playedCardsInTrick_; }
    const QStringList& sendFriendReqs() const { return sendFriendReqs_; }
    bool unFocused() const { return unFocused_; }
    bool sentReqPanel() const { return sentReqPanel_; }
    int phase() const { return static_cast<int>(currentState_); }
    DealVerifier* dealVerifier() const { return dealVerifier_; }
    // A game state was asked for and has not come yet: the round's events
    // meanwhile are held in it and are not applied.
    bool awaitingGameState() const { return awaitingGameState_; }
    // A deal's flights are still under way.
    bool dealing() const { return firstDealRunning_ || remainingDealRunning_; }

signals:
    void uiManagerChanged();
    void sentReqPanelChanged();
    void phaseChanged();

private:
    Task<> StartSequence();
    Task<> GetReady();
    void StartNewRound(const std::vector<Card>& cards);
    Task<> FirstDeal(bool redeal);
    Task<> RemainingDeal();
    Task<> DealPacket(int position, int from, int count);
    void PlayMyCardAfterThrow(const Card& card);
    bool RemovePlayedCard(const Card& card);
    void StartTurnCountdown(int seat);
    void StopTurnCountdowns();
    void SetState(GameState state);
    void WatchPings();
    void PingTimedOut();
    // Another session of this account (another device) took the seat: this one hears no more
    // of the match, and the disconnection panel offers to take it back.
    void OnMatchPresence(const MatchPresenceEvent& event);
    void Resync(const char* why);
    void AwaitGameState();
    // True (and noted) for a round event that the awaited game state holds.
    bool HeldInGameState(const std::string& what) const;
    Task<> SendFriendRequest(QString id, bool isBot);
    // Reads the friend list once per game: the panels hide their request
    // buttons for friends and players already asked, and the stored friend
    // count that the limit check reads is brought up to date.
    Task<> LoadKnownFriends();
    // Only a table with another person offers friend requests (bots are "ai_N").
    bool AnotherPersonSits(const std::vector<std::string>& playerIds) const;
    void RefreshFriendButtons();
    Task<> ShowSentReqNotice();
    template <class T>
    void Send(Task<T> task, const char* what);
    bool Drop(const std::string& why) const;

    Services services_;
    QPointer<UIManager> uiManager_;  // the scene may delete it first
    DealVerifier* dealVerifier_;
    hokm::Lifetime lifetime_;  // the screen's timed routines
    hokm::Lifetime deal_;      // the running deal
    bool started_ = false;
    bool registered_ = false;

    std::vector<Card> playerCards_;
    std::vector<Card> trickCards_;
    std::vector<int> trickPlayers_;
    int myPlace_ = 0;
    GameState currentState_ = GameState::NON;
    int hakemPlayerIndex_ = 0;
    std::optional<Suit> hokmSuit_;
    std::array<std::string, 4> playerNames_;
    int team1Score_ = 0;
    int team2Score_ = 0;
    int round_ = 0;
    int nextTurn_ = 1;
    int playedCardsInTrick_ = 0;
    QStringList sendFriendReqs_;
    QStringList knownFriends_;
    bool unFocused_ = false;
    bool sentReqPanel_ = false;
    // The user's card sent to the server and not yet announced back.
    std::optional<Card> thrownCard_;
    bool firstDealRunning_ = false;
    bool remainingDealRunning_ = false;
    // The ping watchdog: when the last ping came (real time), and whether it runs.
    double lastPing_ = 0;
    bool watchdog_ = false;
    bool awaitingGameState_ = false;
    double awaitingSince_ = 0;  // real time
};

}  // namespace hokm::client
