#pragma once
// Every card object on the table and its motions: the deal's flights from
// the deck, the hands as fans (the user's sorted and face up, the others'
// face down), played cards flying to the middle, tricks gathered to the
// winning team's pile, and the rebuilding of hands and trick after a rejoin.
// Positions are screen positions 0..3 (0 the user's); the table view turns
// seats into them.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "client/table/CardTable.h"
#include "rules/Card.h"
#include "rules/Player.h"

namespace hokm::client {

class CardArranger;
class CardContainer;
class CardModel;
class OfflineCardRules;
class OnlineCardRules;
class TrickPile;

class TableCards : public QObject, public CardTable {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table view")
    Q_MOC_INCLUDE("client/table/CardModel.h")
    Q_MOC_INCLUDE("client/table/TrickPile.h")
    Q_PROPERTY(hokm::client::CardModel* cards READ cards CONSTANT)
    Q_PROPERTY(hokm::client::TrickPile* winCardsParent1 READ winCardsParent1 CONSTANT)
    Q_PROPERTY(hokm::client::TrickPile* winCardsParent2 READ winCardsParent2 CONSTANT)
    Q_PROPERTY(bool deckVisible READ deckVisible NOTIFY deckVisibleChanged)
    Q_PROPERTY(QString backSprite READ backSprite NOTIFY backSpriteChanged)
    Q_PROPERTY(double canvasScale READ canvasScale WRITE setCanvasScale NOTIFY canvasScaleChanged)

public:
    static constexpr double kDealFlightSeconds = 0.15;
    static constexpr double kPlayFlightSeconds = 0.25;
    static constexpr int kFullHand = 13;

    // Which card view a card object carries.
    enum class Kind { Offline, Online };
    // Who a new card object is made for: an offline card carries its seat's
    // player, an online card the screen position it was given.
    struct Holder {
        Kind kind = Kind::Offline;
        int position = 0;
        const Player* player = nullptr;
        static Holder Offline(const Player& player) { return {Kind::Offline, player.PlayerId, &player}; }
        static Holder Online(int position) { return {Kind::Online, position, nullptr}; }
    };

    // cardDesign: the chosen card design, read whenever a face is drawn.
    explicit TableCards(std::function<int()> cardDesign, QObject* parent = nullptr);

    CardModel* cards() const { return cardModel_; }
    TrickPile* winCardsParent1() const { return piles_[0]; }
    TrickPile* winCardsParent2() const { return piles_[1]; }
    bool deckVisible() const { return deckVisible_; }
    QString backSprite() const { return backSprite_; }
    double canvasScale() const { return canvasScale_; }
    void setCanvasScale(double scale);

    CardContainer& hand(int position) const { return *hands_[position]; }
    CardContainer& playerHandArea() const { return *hands_[0]; }
    // Every card lying on the table hangs here.
    CardContainer& trickHolder() const { return *trickCardHolders_[0]; }
    // 0: the user's team's pile, 1: the opponents'.
    TrickPile& pile(int index) const { return *piles_[index]; }

    void SetOfflineRules(OfflineCardRules* rules) { offlineRules_ = rules; }
    void SetOnlineRules(OnlineCardRules* rules) { onlineRules_ = rules; }
    // The back of the chosen design on every new card and on both piles.
    void SetCardBack(int design);
    void ShowDeck(bool show);
    void ShowTricks(int ours, int theirs);

    // A dealt card flies from the deck into the holder's hand, face down;
    // the length of its flight, or nothing when that hand is already full.
    std::optional<double> DealCard(const CardPtr& card, const Holder& holder);
    // The user's hand sorted by suit and rank, face up, moved into its fan
    // (cards of the given kind are sorted; any others follow).
    void ArrangePlayerCards(Kind kind);
    void ArrangeOtherPlayerHands();
    // Before the rest of the deal: the user's shown cards gathered into a pile.
    void GatherShownCards();
    void HighlightPlayableCards();
    void HighlightAllCards();

    // A played card flies to the holder's place in the middle: from where the
    // user let go of it, or else from the user's card showing it or from one
    // of the seat's backs (which leaves the hand).
    void PlayCard(const CardPtr& card, const Holder& holder, std::optional<QPointF> letGoAt);
    // The user's card object showing this card, else the hand's first.
    CardView* FindInPlayerCards(const Card& card) const;
    // The cards in the middle go to the pile of the winner's team.
    void GatherTrick(int winnerPosition);

    void ClearAllHandsUI();
    void ClearPlayerHandUI();

    // Rebuilding after a rejoin (online cards).
    void MakeCardAfterReJoin(const CardPtr& card, int place);
    void MakeCardForOtherAfterReJoin(const CardPtr& card, int position);
    void MakeTrickCardAfterReJoin(const CardPtr& card, int position, bool isMe);
    void ClearTrickCardsAfterReJoin();
    // Each other hand gets as many backs as the user holds.
    void CorrectOtherPlayersCardsIfNeeded();
    // A hand laid open (a replay): its cards face up, sorted by suit and
    // rank, not to be touched; a card played from it leaves from its face.
    void ShowOpenHand(int position, const std::vector<CardPtr>& cards);

    // The motions, on the game clock.
    double MoveCard(CardView* card, QPointF endPosition, double duration, bool destroyOnEnd);
    void AnimatePlayCard(CardView* card, QPointF endPosition, double duration, bool isMe);
    void ClaimCard(CardView* card, int winningIndex);

    // CardTable.
    double CanvasScaleFactor() const override { return canvasScale_; }
    double PlayLineY() const override;
    QString FaceSource(const Card& card) const override;
    void DestroyCard(CardView* card) override;

signals:
    void deckVisibleChanged();
    void backSpriteChanged();
    void canvasScaleChanged();

private:
    CardView* NewCard(Kind kind, QPointF position);
    void SetUp(CardView* view, const CardPtr& card, const Holder& holder, bool faceUp);
    void TakePoseOfOneBack(CardView* view, int position, const Card& card);
    void DestroyAll(CardContainer& container);
    QList<CardView*> TrickCards() const;

    std::function<int()> cardDesign_;
    OfflineCardRules* offlineRules_ = nullptr;
    OnlineCardRules* onlineRules_ = nullptr;
    CardModel* cardModel_ = nullptr;
    CardContainer* canvasRoot_ = nullptr;
    std::array<CardContainer*, 4> hands_{};
    std::array<CardArranger*, 4> arrangers_{};
    std::array<CardContainer*, 4> trickCardHolders_{};
    std::array<TrickPile*, 2> piles_{};
    bool deckVisible_ = false;
    QString backSprite_;
    double canvasScale_ = 0.5;
};

}  // namespace hokm::client
