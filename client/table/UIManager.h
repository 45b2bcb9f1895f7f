#pragma once
// The view controller of the table screen: the operations both game
// controllers drive it by. Offline it runs the GameManager, which drives it
// through hokm::TableView (0-based seats, the user at seat 0); online a link
// to the online controller is set instead, which passes places 1..4 and its
// own place. The work is held by its parts: the cards on the table, the
// panels, the player panels and the score board; this class turns seats
// into screen positions, talks to the controllers and runs the steps that
// wait for the server.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "client/table/TableServices.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"
#include "rules/TableView.h"

namespace hokm {
class GameManager;
}

namespace hokm::client {

class CameraShake;
class CanvasWorldShake;
class CardView;
class EndGamePanel;
class GiftFlights;
class OfflineGameRules;
class OnlineTableLink;
class PlayerPanels;
class ScoreBoard;
class TableCards;
class TablePanels;

class UIManager : public QObject, public QQmlParserStatus, public TableView {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_MOC_INCLUDE("client/table/CameraShake.h")
    Q_MOC_INCLUDE("client/table/CanvasWorldShake.h")
    Q_MOC_INCLUDE("client/table/EndGamePanel.h")
    Q_MOC_INCLUDE("client/table/GiftFlights.h")
    Q_MOC_INCLUDE("client/table/PlayerPanels.h")
    Q_MOC_INCLUDE("client/table/ScoreBoard.h")
    Q_MOC_INCLUDE("client/table/TableCards.h")
    Q_MOC_INCLUDE("client/table/TablePanels.h")
    Q_PROPERTY(hokm::client::TableCards* tableCards READ tableCards CONSTANT)
    Q_PROPERTY(hokm::client::TablePanels* panels READ panels CONSTANT)
    Q_PROPERTY(hokm::client::PlayerPanels* players READ players CONSTANT)
    Q_PROPERTY(hokm::client::ScoreBoard* scoreBoard READ scoreBoard CONSTANT)
    Q_PROPERTY(hokm::client::EndGamePanel* endGamePanel READ endGamePanel CONSTANT)
    Q_PROPERTY(hokm::client::CanvasWorldShake* tableShake READ tableShake CONSTANT)
    Q_PROPERTY(hokm::client::CameraShake* cameraShake READ cameraShake CONSTANT)
    Q_PROPERTY(hokm::client::GiftFlights* giftFlights READ giftFlights CONSTANT)

public:
    static constexpr double kHokmChoiceSeconds = 13;
    static constexpr double kHokmChoiceAfterRedealSeconds = 12;
    static constexpr double kScoresDelaySeconds = 0.4;

    // From QML: the app's services.
    explicit UIManager(QObject* parent = nullptr);
    UIManager(const TableServices& services, QObject* parent = nullptr);
    ~UIManager() override;

    // Screen set-up and start; QML runs it on the frame after the screen is built.
    Q_INVOKABLE void StartScreen();
    void classBegin() override {}
    void componentComplete() override;

    // hokm::TableView (offline controller).
    void UpdateTotalScoresUI(int team1Score, int team2Score) override;
    void UpdateScoresUI(int team1Tricks, int team2Tricks) override;
    void ClearAllHandsUI() override;
    void ShowHideDeckImage(bool show) override;
    double AnimateCardToHand(const CardPtr& card, const Player& player) override;
    void SetHakemHud(int hakem, int myPlace, bool noAnim) override;
    void UpdatePlayerHandUI(const Player& player) override;
    void ShowHokmSelectionPanel(bool show) override;
    void UpdateHokmUI(Suit hokm, bool reActivate) override;
    void ArrangeOtherPlayerHands() override;
    void ArrangePlayerCards(bool online) override;
    void ShowYourTurnPanel(bool show) override;
    void PlayerPlayedCard(const CardPtr& card, const Player& player, Vec3 cardPos) override;
    void BreakEffect() override;
    void ClearTrickUI(int winningPlayerIndex) override;
    void ShowEnd(int team1Score, int team2Score, int myPlace) override;
    // The same with the winning team named (a resignation ends a game whose
    // score does not decide it); none: the higher score won.
    void ShowEnd(int team1Score, int team2Score, int myPlace, std::optional<bool> team1Won);

    // The online controller's (places 1..4; screen positions 0..3 where named so).
    void UpdateTotalScoresUI(int team1Score, int team2Score, int myPlace);
    void UpdateScoresUI(int team1Tricks, int team2Tricks, int myPlace);
    void ClearTrickUI(int winningPlayerIndex, int myPlace);
    // Null when the hand already holds 13 cards; otherwise the flight's length.
    std::optional<double> AnimateCardToHand_Online(const CardPtr& card, bool isMe, int place);
    void PlayedCard_Online(const CardPtr& card, int playerID, int myPlace, bool isMe);
    CardView* FindInPlayerCards(const Card& card) const;
    void MakeCardAfterReJoin(const CardPtr& card, int place);
    void MakeCardForOtherAfterReJoin(const CardPtr& card, int place);
    void MakeTrickCardAfterReJoin(const CardPtr& card, int playerID, int myPlace, bool isMe);
    void ClearTrickCardsAfterReJoin();
    void CorrectOtherPlayersCardsIfNeeded();
    void ClearPlayerHandUI();
    void SetTimer(int player, int myPlace, std::function<void()> onFinishTimerAction);
    void ShowHideWaitHokmPanel(bool show);
    void ShowDcPanel(bool show);
    Q_INVOKABLE void OnBTN_RetyAfterDc();
    void HighlightPlayableCards();
    void HighlightAllCards();
    void SetOnlineLink(OnlineTableLink* link);
    // Online start: fetches the profiles, then fills each panel from its seat
    // (names and ids by 0-based seat, myPlace 1..4).
    void SetPlayerHuds(const QStringList& playernames, const QStringList& playerids, int myPlace);
    // In-game chat and gifts as the server relays them (places 1..4): the
    // phrase or emoji at the sender's panel, the gift flying from the
    // sender's panel to the receiver's. Another tab shows an empty bubble.
    void ShowChatEmoji(int id, bool isChat, int tab, int player, int myPlace);
    void ShowGift(int id, int fromPlayer, int toPlayer, int myPlace);

    // The hokm panel, the redeal and the other panels.
    Q_INVOKABLE void SelectHokm(int index);
    Q_INVOKABLE void OnBTN_ShuffleAgain();
    void ShuffleAgain();
    void ShowMessage(const QString& message);
    void ShowLoading(bool show);
    Q_INVOKABLE void OnMenuBtn();
    Q_INVOKABLE void BackToHome();

    // A replay drives the screen: the offline game does not start.
    void SetDrivenByReplay() { drivenByReplay_ = true; }

    GameManager* gameManager() const { return gameManager_.get(); }
    TableCards* tableCards() const { return cards_; }
    TablePanels* panels() const { return panels_; }
    PlayerPanels* players() const { return players_; }
    ScoreBoard* scoreBoard() const { return scoreBoard_; }
    EndGamePanel* endGamePanel() const { return endGamePanel_; }
    CanvasWorldShake* tableShake() const { return shake_; }
    CameraShake* cameraShake() const { return cameraShake_; }
    GiftFlights* giftFlights() const { return giftFlights_; }

signals:
    void sceneRequested(const QString& scene);

private:
    // The offline players' names in the current language.
    static QStringList OfflineNames();
    void SetUpScreen();
    void StartOffline();
    void OnHokmTimeUp();
    int CardDesign() const;
    Task<> ShuffleAgainPaid();
    Task<> RetryAfterDc();
    Task<> FillPlayerHuds(QStringList names, QStringList ids, int myPlace);

    TableServices services_;
    Lifetime lifetime_;
    TableCards* cards_ = nullptr;
    TablePanels* panels_ = nullptr;
    PlayerPanels* players_ = nullptr;
    ScoreBoard* scoreBoard_ = nullptr;
    EndGamePanel* endGamePanel_ = nullptr;
    CanvasWorldShake* shake_ = nullptr;
    CameraShake* cameraShake_ = nullptr;
    GiftFlights* giftFlights_ = nullptr;
    std::unique_ptr<GameManager> gameManager_;
    std::unique_ptr<OfflineGameRules> offlineRules_;
    OnlineTableLink* onlineManager_ = nullptr;
    // The online players' names and ids by 0-based seat; empty offline.
    QStringList playerNames;
    QStringList playerIDs;
    bool started_ = false;
    bool drivenByReplay_ = false;
};

}  // namespace hokm::client
