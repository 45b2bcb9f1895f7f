#pragma once
// The view controller of the table screen: its panels and status displays
// (hokm choice and paid redeal, hakem marker, turn timers, trick piles and
// scores, hokm symbol, your-turn notice, end of game, messages, loading and
// disconnection) and every card object on the table (deal, hands, played
// cards, gathered tricks, rebuilding after a rejoin). Offline it runs the
// GameManager, which drives it through hokm::TableView; online a link to the
// online controller is set instead.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>
#include <QQmlParserStatus>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

#include "client/table/CardTable.h"
#include "client/table/OfflineCardRules.h"
#include "client/table/TableServices.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"
#include "rules/TableView.h"

namespace hokm {
class GameManager;
}

namespace hokm::client {

class CanvasWorldShake;
class CardArranger;
class CardContainer;
class CardModel;
class CardView;
class CardViewOnline;
class EndGamePanel;
class OnlineTableLink;
class PlayerHud;
class TrickPile;

class UIManager : public QObject,
                  public QQmlParserStatus,
                  public TableView,
                  public CardTable,
                  public OfflineCardRules {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QObject* cards READ cardsObject CONSTANT)
    Q_PROPERTY(QList<QObject*> playerHuds READ playerHudObjects CONSTANT)
    Q_PROPERTY(QObject* winCardsParent1 READ pile1Object CONSTANT)
    Q_PROPERTY(QObject* winCardsParent2 READ pile2Object CONSTANT)
    Q_PROPERTY(QObject* endGamePanel READ endGamePanelObject CONSTANT)
    Q_PROPERTY(QObject* tableShake READ shakeObject CONSTANT)
    Q_PROPERTY(bool hokmSelectionPanel READ hokmSelectionPanel NOTIFY panelsChanged)
    Q_PROPERTY(bool borBtn READ borBtn NOTIFY panelsChanged)
    Q_PROPERTY(QString borPriceTxt READ borPriceTxt NOTIFY panelsChanged)
    Q_PROPERTY(double timerFill READ timerFill WRITE setTimerFill NOTIFY timerFillChanged)
    Q_PROPERTY(QString hokmImage READ hokmImage NOTIFY hokmChanged)
    Q_PROPERTY(bool hokmVisible READ hokmVisible NOTIFY hokmChanged)
    Q_PROPERTY(bool waitHokmPanel READ waitHokmPanel NOTIFY panelsChanged)
    Q_PROPERTY(bool yourTurnPanel READ yourTurnPanel NOTIFY panelsChanged)
    Q_PROPERTY(bool dcPanel READ dcPanel NOTIFY panelsChanged)
    Q_PROPERTY(bool loadingPanel READ loadingPanel NOTIFY panelsChanged)
    Q_PROPERTY(bool messagePanel READ messagePanel NOTIFY panelsChanged)
    Q_PROPERTY(QString messageTxt READ messageTxt NOTIFY panelsChanged)
    Q_PROPERTY(QString team1TotalScoreText READ team1TotalScoreText NOTIFY scoresChanged)
    Q_PROPERTY(QString team2TotalScoreText READ team2TotalScoreText NOTIFY scoresChanged)
    Q_PROPERTY(double team1ScoreScale READ team1ScoreScale WRITE setTeam1ScoreScale NOTIFY scoresChanged)
    Q_PROPERTY(double team2ScoreScale READ team2ScoreScale WRITE setTeam2ScoreScale NOTIFY scoresChanged)
    Q_PROPERTY(QString rewardTxt READ rewardTxt NOTIFY tableChanged)
    Q_PROPERTY(QString roundsTxt READ roundsTxt NOTIFY tableChanged)
    Q_PROPERTY(int tableStyle READ tableStyle NOTIFY tableChanged)
    Q_PROPERTY(bool deckVisible READ deckVisible NOTIFY tableChanged)
    Q_PROPERTY(QString backSprite READ backSprite NOTIFY tableChanged)
    Q_PROPERTY(double canvasScale READ canvasScale WRITE setCanvasScale NOTIFY canvasScaleChanged)
    Q_PROPERTY(double playLineY READ PlayLineY CONSTANT)
    Q_PROPERTY(bool online READ online CONSTANT)

public:
    static constexpr double kHokmChoiceSeconds = 13;
    static constexpr double kHokmChoiceAfterRedealSeconds = 12;
    static constexpr double kDealFlightSeconds = 0.15;
    static constexpr double kPlayFlightSeconds = 0.25;
    static constexpr double kScoresDelaySeconds = 0.4;
    static constexpr int kFirstRedealPrice = 2;
    static constexpr int kSecondRedealPrice = 6;
    static constexpr int kMaxRedeals = 2;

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

    // The online halves.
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

    // The hokm panel and the redeal.
    Q_INVOKABLE void SelectHokm(int index);
    Q_INVOKABLE void OnBTN_ShuffleAgain();
    void ShuffleAgain();
    Q_INVOKABLE void ShowMessage(const QString& message);
    Q_INVOKABLE void HideMessage();
    void ShowLoading(bool show);
    Q_INVOKABLE void OnMenuBtn();
    Q_INVOKABLE void BackToHome();

    // Straight-line motion on the game clock; returns its length.
    double MoveCard(CardView* card, QPointF endPosition, double duration, bool destroyOnEnd);
    void AnimatePlayCard(CardView* card, QPointF endPosition, double duration, bool isMe);
    void ClaimCard(CardView* card, int winningIndex);

    // CardTable.
    Scheduler& scheduler() override { return *services_.scheduler; }
    double CanvasScaleFactor() const override { return canvasScale_; }
    double PlayLineY() const override;
    QString FaceSource(const Card& card) const override;
    void DestroyCard(CardView* card) override;

    // OfflineCardRules: the running GameManager.
    bool CanPlay(const CardPtr& card, const Player& player) override;
    bool CardPlayed(const CardPtr& card, const Player& player, Vec3 cardPos) override;

    void SetOnlineLink(OnlineTableLink* link);
    // Online start: fetches the profiles, then fills each panel from its seat
    // (names and ids by 0-based seat, myPlace 1..4).
    void SetPlayerHuds(const QStringList& playernames, const QStringList& playerids, int myPlace);

    GameManager* gameManager() const { return gameManager_.get(); }
    CardModel& cardModel() const { return *cardModel_; }
    CardContainer& hand(int position) const { return *playerHandPositions_[position]; }
    CardContainer& playerHandArea() const { return *playerHandPositions_[0]; }
    CardContainer& trickHolder() const { return *trickCardHolders_[0]; }
    PlayerHud& hud(int position) const { return *playerHuds_[position]; }
    TrickPile& pile(int index) const { return index == 0 ? *winCardsParent1_ : *winCardsParent2_; }
    EndGamePanel& endPanel() const { return *endGamePanel_; }
    CanvasWorldShake& shake() const { return *shake_; }
    int CardDesign() const;

    // QML property reads.
    QObject* cardsObject() const;
    QList<QObject*> playerHudObjects() const;
    QObject* pile1Object() const;
    QObject* pile2Object() const;
    QObject* endGamePanelObject() const;
    QObject* shakeObject() const;
    bool hokmSelectionPanel() const { return hokmSelectionPanel_; }
    bool borBtn() const { return borBtn_; }
    QString borPriceTxt() const { return QString::number(shufflePrice); }
    double timerFill() const { return timerFill_; }
    void setTimerFill(double v);
    QString hokmImage() const { return hokmImage_; }
    bool hokmVisible() const { return hokmVisible_; }
    bool waitHokmPanel() const { return waitHokmPanel_; }
    bool yourTurnPanel() const { return yourTurnPanel_; }
    bool dcPanel() const { return dcPanel_; }
    bool loadingPanel() const { return loadingPanel_; }
    bool messagePanel() const { return messagePanel_; }
    QString messageTxt() const { return messageTxt_; }
    QString team1TotalScoreText() const { return team1TotalScoreText_; }
    QString team2TotalScoreText() const { return team2TotalScoreText_; }
    double team1ScoreScale() const { return team1ScoreScale_; }
    double team2ScoreScale() const { return team2ScoreScale_; }
    void setTeam1ScoreScale(double v);
    void setTeam2ScoreScale(double v);
    QString rewardTxt() const { return rewardTxt_; }
    QString roundsTxt() const { return roundsTxt_; }
    int tableStyle() const { return tableStyle_; }
    bool deckVisible() const { return deckVisible_; }
    QString backSprite() const { return backSprite_; }
    double canvasScale() const { return canvasScale_; }
    void setCanvasScale(double v);
    bool online() const;

    QStringList playerNames;
    QStringList playerIDs;
    int shuffleCount = 0;
    int shufflePrice = kFirstRedealPrice;
    OnlineTableLink* onlineManager = nullptr;

signals:
    void panelsChanged();
    void timerFillChanged();
    void hokmChanged();
    void scoresChanged();
    void tableChanged();
    void canvasScaleChanged();
    void sceneRequested(const QString& scene);

private:
    void BuildTable();
    void SetUpScreen();
    void StartOffline();
    void StartHokmCountdown(double seconds);
    void StopHokmCountdown();
    void OnHokmTimeUp();
    void GatherShownCards();
    void SetPanel(bool& field, bool value);
    void PulseScore(const char* property);
    Task<> ShuffleAgainPaid();
    Task<> RetryAfterDc();
    Task<> FillPlayerHuds(QStringList names, QStringList ids, int myPlace);

    CardView* CreateCard(QPointF position, bool online);
    CardViewOnline* CreateOnlineCard(QPointF position);
    void DestroyAll(CardContainer& container);
    static int ScreenPosition(int seat, int myPlace);
    QList<CardView*> TrickCards() const;

    TableServices services_;
    Lifetime lifetime_;
    std::unique_ptr<GameManager> gameManager_;
    CardModel* cardModel_ = nullptr;
    CardContainer* canvasRoot_ = nullptr;
    std::array<CardContainer*, 4> playerHandPositions_{};
    std::array<CardContainer*, 4> trickCardHolders_{};
    std::array<CardArranger*, 4> arrangers_{};
    std::array<PlayerHud*, 4> playerHuds_{};
    TrickPile* winCardsParent1_ = nullptr;
    TrickPile* winCardsParent2_ = nullptr;
    EndGamePanel* endGamePanel_ = nullptr;
    CanvasWorldShake* shake_ = nullptr;
    QObject* hokmCountdown_ = nullptr;

    bool hokmSelectionPanel_ = false;
    bool borBtn_ = false;
    double timerFill_ = 0;
    QString hokmImage_;
    bool hokmVisible_ = false;
    bool waitHokmPanel_ = false;
    bool yourTurnPanel_ = false;
    bool dcPanel_ = false;
    bool loadingPanel_ = false;
    bool messagePanel_ = false;
    QString messageTxt_;
    QString team1TotalScoreText_ = "0";
    QString team2TotalScoreText_ = "0";
    double team1ScoreScale_ = 1;
    double team2ScoreScale_ = 1;
    QString rewardTxt_;
    QString roundsTxt_;
    int tableStyle_ = 0;
    bool deckVisible_ = false;
    QString backSprite_;
    double canvasScale_ = 0.5;
    bool started_ = false;
};

}  // namespace hokm::client
