/*
 * Makes, animates and destroys the card objects on the table, from the deal through hands and
 * tricks to the two piles. A card is made by NewCard in the canvas root, passed to a hand or trick
 * container, given its data by SetUp and finally removed by DestroyCard. Hands, arrangers and
 * trick holders are indexed by screen position, with the user at 0. Animations are started and
 * left running, so a card can be claimed or destroyed in mid-flight and its old motions have to be
 * stopped first.
 */
#include "client/table/TableCards.h"

#include <QPointer>
#include <algorithm>

#include "client/table/Assign.h"
#include "client/table/CardArranger.h"
#include "client/table/CardContainer.h"
#include "client/table/CardModel.h"
#include "client/table/CardTweens.h"
#include "client/table/CardViewOnline.h"
#include "client/table/TableLayout.h"
#include "client/table/TrickPile.h"
#include "platform/Random.h"

namespace hokm::client {

namespace {

constexpr double kTrickCardScale = 0.8;
constexpr double kPlayedByUserScale = 1.3;
constexpr double kMaxLandingTilt = 14.9;
// Used both for the first half of the turn and for the wait before the flight, so a card leaves
// just as its face appears.
constexpr double kFlipSeconds = 0.1;
constexpr double kGatherSeconds = 0.25;
// Shorter than the gathering itself, so a card is already edge-on when it reaches the centre and
// is switched to its back.
constexpr double kGatherTurnSeconds = 0.15;
constexpr double kPileCardScale = 0.2;
// The local point of a hand the shown cards are gathered at.
constexpr QPointF kShownCardsPile{0, -6};

bool IsPosition(int position) { return position >= 0 && position < 4; }

}  // namespace

TableCards::TableCards(std::function<int()> cardDesign, QObject* parent)
    : QObject(parent), cardDesign_(std::move(cardDesign)) {
    cardModel_ = new CardModel(this);
    canvasRoot_ = new CardContainer(layout::kTableCentre, 0, layout::kFlyingZ, this);
    for (int p = 0; p < 4; ++p) {
        const layout::Hand& seat = layout::kHands[p];
        const int z = p == 0 ? layout::kUserHandZ : layout::kOtherHandsZ;
        hands_[p] = new CardContainer(seat.position, seat.rotation, z, this);
        auto* fan = new CardArranger(*hands_[p], this);
        fan->curveRadius = seat.curveRadius;
        fan->scale = seat.scale;
        fan->animateOnUpdate = true;
        arrangers_[p] = fan;
        trickCardHolders_[p] = new CardContainer(layout::kTrickHolders[p], 0, layout::kTrickZ, this);
    }
    piles_[0] = new TrickPile(layout::kPile1FirstSlot, layout::kPileSpacing, this);
    piles_[1] = new TrickPile(layout::kPile2FirstSlot, layout::kPileSpacing, this);
    // Comes last because it also sets the back on both piles, which must exist by then.
    SetCardBack(0);
}

void TableCards::setCanvasScale(double scale) {
    // A zero or negative scale is ignored and the last valid one stays.
    if (scale > 0 && Assign(canvasScale_, scale)) emit canvasScaleChanged();
}

void TableCards::SetCardBack(int design) {
    const QString back = QString("image://cards/Card_%1/back").arg(design);
    for (TrickPile* pile : piles_) pile->SetBack(back);
    if (Assign(backSprite_, back)) emit backSpriteChanged();
}

void TableCards::ShowDeck(bool show) {
    if (Assign(deckVisible_, show)) emit deckVisibleChanged();
}

void TableCards::ShowTricks(int ours, int theirs) {
    piles_[0]->ShowTricks(ours);
    piles_[1]->ShowTricks(theirs);
}

double TableCards::PlayLineY() const { return layout::kPlayLineY; }

QString TableCards::FaceSource(const Card& card) const {
    // The design is asked for at each call, so the address follows the current choice; without a
    // callback it is design 0.
    const int design = cardDesign_ ? cardDesign_() : 0;
    return QString("image://cards/Card_%1/%2").arg(design).arg(QString::fromStdString(card.GetSpriteName()));
}

// ---- Making and removing card objects ----

CardView* TableCards::NewCard(Kind kind, QPointF position) {
    CardView* card = kind == Kind::Online ? new CardViewOnline(*this, this) : new CardView(*this, this);
    card->setPosition(position);
    canvasRoot_->Add(card);
    cardModel_->Add(card);
    return card;
}

// The view must have been made by NewCard with the same kind as the holder, because the cast below
// is not checked.
void TableCards::SetUp(CardView* view, const CardPtr& card, const Holder& holder, bool faceUp) {
    if (holder.kind == Kind::Online) {
        static_cast<CardViewOnline*>(view)->SetCard(card, holder.position, onlineRules_, backSprite_, faceUp);
    } else {
        view->SetCard(card, holder.player, offlineRules_, backSprite_, faceUp);
    }
}

// Accepts null, which comes from an empty hand or a cleared QPointer. The card leaves its
// container and the model at once, so counts are right immediately, but the object itself lives
// until the event loop, as this may run inside a callback of the card's own animation.
void TableCards::DestroyCard(CardView* card) {
    if (!card) return;
    card->StopAnimations();
    if (CardContainer* holder = card->container()) holder->Remove(card);
    cardModel_->Remove(card);
    card->deleteLater();
}

void TableCards::DestroyAll(CardContainer& container) {
    // DestroyCard takes cards out of the container, so the loop walks a copy.
    const QList<CardView*> cards = container.cards();
    for (CardView* card : cards) DestroyCard(card);
}

QList<CardView*> TableCards::TrickCards() const {
    QList<CardView*> cards;
    for (CardContainer* holder : trickCardHolders_) cards.append(holder->cards());
    return cards;
}

// ---- Motions ----

double TableCards::MoveCard(CardView* card, QPointF endPosition, double duration, bool destroyOnEnd) {
    QAbstractAnimation* move = tweens::Tween(card, "position", endPosition, duration, QEasingCurve::Linear);
    if (destroyOnEnd) {
        // The QPointer becomes null if the card is deleted before the move ends, and DestroyCard
        // then does nothing.
        connect(move, &QAbstractAnimation::finished, this, [this, card = QPointer<CardView>(card)] { DestroyCard(card); });
    }
    tweens::Start(move);
    return duration;
}

void TableCards::AnimatePlayCard(CardView* card, QPointF endPosition, double duration, bool isMe) {
    using tweens::Tween;
    if (!isMe) {
        // The card turns over on its way.
        tweens::RunSteps(card, {{{Tween(card, "scaleX", 0.0, kFlipSeconds)}, [card] { card->SetFront(); }}});
    }
    const double tilt = UniformRandom::Range(-kMaxLandingTilt, kMaxLandingTilt);
    tweens::RunSteps(card, {
        {{tweens::Hold(card, "position", kFlipSeconds)}, {}},
        {{Tween(card, "position", endPosition, duration), Tween(card, "scaleX", kTrickCardScale, duration),
          Tween(card, "scaleY", kTrickCardScale, duration), Tween(card, "rotation", tilt, duration)},
         {}},
    });
}

// The card gathers at the centre while turning edge-on, opens again showing its back, then shrinks
// into the winner's pile and is destroyed. The steps take 0.25, 0.15 and 0.15 seconds, 0.55 in
// all. Positions 1 and 3 are the opponents, so their tricks go to the second pile.
void TableCards::ClaimCard(CardView* card, int winningIndex) {
    using tweens::Tween;
    TrickPile& target = (winningIndex == 1 || winningIndex == 3) ? *piles_[1] : *piles_[0];
    // The slot is fixed before the flight, so a ShowTricks call while the cards are moving does
    // not change their target.
    const QPointF slot = target.SlotPosition(target.NextSlot());
    QPointer<CardView> claimed = card;
    // A card still flying to its trick place would otherwise have two animations writing its
    // position.
    card->StopAnimations();
    tweens::RunSteps(card, {
        {{Tween(card, "position", layout::kTableCentre, kGatherSeconds), Tween(card, "rotation", 0.0, kGatherSeconds),
          Tween(card, "scaleX", 0.0, kGatherTurnSeconds), Tween(card, "scaleY", kTrickCardScale, kGatherTurnSeconds)},
         [card] { card->SetBack(); }},
        {{Tween(card, "scaleX", kTrickCardScale, kGatherTurnSeconds),
          Tween(card, "scaleY", kTrickCardScale, kGatherTurnSeconds)},
         {}},
        {{Tween(card, "scaleX", kPileCardScale, kGatherTurnSeconds),
          Tween(card, "scaleY", kPileCardScale, kGatherTurnSeconds), Tween(card, "position", slot, kGatherTurnSeconds)},
         [this, claimed] { DestroyCard(claimed); }},
    });
}

// ---- The deal and the hands ----

std::optional<double> TableCards::DealCard(const CardPtr& card, const Holder& holder) {
    // No value means that no card was dealt, either for a position outside 0..3 or for a full
    // hand; otherwise the result is the flight time.
    if (!IsPosition(holder.position)) return std::nullopt;
    CardContainer& target = hand(holder.position);
    if (target.count() >= kFullHand) return std::nullopt;
    CardView* view = NewCard(holder.kind, layout::kDeck);
    // The card joins the hand before it flies, so the full-hand check above also counts cards
    // still in the air.
    target.Add(view);
    const bool user = holder.position == 0;
    // Other hands are turned and scaled, so their cards take on that pose during the flight.
    if (!user) {
        const double scale = arrangers_[holder.position]->scale;
        tweens::Start(tweens::Tween(view, "rotation", target.rotation(), kDealFlightSeconds));
        tweens::Start(tweens::Tween(view, "scaleX", scale, kDealFlightSeconds));
        tweens::Start(tweens::Tween(view, "scaleY", scale, kDealFlightSeconds));
    }
    // The user's cards are dealt face down too; ArrangePlayerCards turns them over.
    SetUp(view, card, holder, false);
    if (!user) view->IgnoreTouches();
    return MoveCard(view, target.position(), kDealFlightSeconds, false);
}

// Sorts the user's cards of the given kind by suit and then rank, turns the hand face up and lets
// the arranger spread it.
void TableCards::ArrangePlayerCards(Kind kind) {
    QList<CardView*> views;
    for (CardView* card : playerHandArea().cards()) {
        const bool online = qobject_cast<CardViewOnline*>(card) != nullptr;
        if (card->cardData() && online == (kind == Kind::Online)) views.append(card);
    }
    std::stable_sort(views.begin(), views.end(), [](const CardView* a, const CardView* b) {
        const Card& x = *a->cardData();
        const Card& y = *b->cardData();
        if (x.CardSuit != y.CardSuit) return x.CardSuit < y.CardSuit;
        return x.CardRank < y.CardRank;
    });
    // Cards without data or of the other kind go behind the sorted ones in their present order, so
    // SetOrder receives the whole hand.
    for (CardView* card : playerHandArea().cards()) {
        if (!views.contains(card)) views.append(card);
    }
    playerHandArea().SetOrder(views);
    for (CardView* card : views) card->SetFront();
    arrangers_[0]->Enable();
}

void TableCards::ArrangeOtherPlayerHands() {
    for (int p = 1; p < 4; ++p) arrangers_[p]->Enable();
}

void TableCards::GatherShownCards() {
    // A fan still spreading would pull the gathered cards back out.
    arrangers_[0]->Stop();
    for (CardView* card : playerHandArea().cards()) {
        card->StopAnimations();
        card->setRotation(playerHandArea().rotation());
        // The pile point is local to the hand while card positions are in table coordinates, hence
        // the conversion. The cards jump there without a tween.
        card->setPosition(playerHandArea().ToTable(kShownCardsPile));
    }
}

void TableCards::HighlightPlayableCards() {
    for (CardView* card : playerHandArea().cards()) card->CheckPlayable();
}

void TableCards::HighlightAllCards() {
    for (CardView* card : playerHandArea().cards()) card->HighlightPlayable(true);
}

void TableCards::ClearAllHandsUI() {
    for (CardContainer* seatHand : hands_) DestroyAll(*seatHand);
}

void TableCards::ClearPlayerHandUI() { DestroyAll(playerHandArea()); }

// ---- Played cards and tricks ----

CardView* TableCards::FindInPlayerCards(const Card& card) const {
    const QList<CardView*>& cards = playerHandArea().cards();
    for (CardView* view : cards) {
        if (view->cardData() && view->cardData()->CardSuit == card.CardSuit &&
            view->cardData()->CardRank == card.CardRank) {
            return view;
        }
    }
    // When the card is not in the hand its first card is given instead, so playing still makes the
    // hand one smaller. Null means an empty hand.
    return cards.isEmpty() ? nullptr : cards.front();
}

void TableCards::TakePoseOfOneBack(CardView* view, int position, const Card& card) {
    CardContainer& seatHand = hand(position);
    if (seatHand.count() == 0) return;
    // An open hand gives up the very card; a hand of backs any one of them.
    const QList<CardView*>& held = seatHand.cards();
    const auto face = std::find_if(held.begin(), held.end(), [&](const CardView* c) {
        return c->faceUp() && c->cardData() && c->cardData()->CardSuit == card.CardSuit &&
               c->cardData()->CardRank == card.CardRank;
    });
    // For a closed hand the pose comes from a random card, so plays do not all start from the same
    // place in the fan.
    const CardView* shown = face != held.end() ? *face : held[UniformRandom::Range(0, seatHand.count())];
    view->setPosition(shown->position());
    view->setRotation(shown->rotation());
    view->setScale(shown->scaleX());
    // Destroying comes last because the pose may have been read from this very card. Among backs
    // the first one goes, whichever lent its pose, and the arranger then closes the gap.
    DestroyCard(face != held.end() ? *face : held.front());
}

// The start depends on who played: a card dragged by the user begins where it was let go, another
// card of the user at its place in the hand, and another player's card in the pose of one they
// hold. From there all three take the same path to the trick place of that position.
void TableCards::PlayCard(const CardPtr& card, const Holder& holder, std::optional<QPointF> letGoAt) {
    const int position = holder.position;
    if (!IsPosition(position)) return;
    const bool user = position == 0;
    CardView* view = nullptr;
    if (letGoAt) {
        // The dragged card object leaves the hand by itself.
        view = NewCard(holder.kind, *letGoAt);
        view->setScale(kPlayedByUserScale);
    } else if (user) {
        CardView* shown = FindInPlayerCards(*card);
        // With an empty hand there is no card to start from, so the hand's own position serves.
        view = NewCard(holder.kind, shown ? shown->position() : playerHandArea().position());
        view->setScale(kPlayedByUserScale);
        DestroyCard(shown);
        arrangers_[0]->Enable();
    } else {
        view = NewCard(holder.kind, hand(position).position());
        TakePoseOfOneBack(view, position, *card);
        arrangers_[position]->Enable();
    }
    trickHolder().Add(view);
    // Only the user's card starts face up; the others start with their backs showing and are
    // turned over by AnimatePlayCard.
    SetUp(view, card, Holder{holder.kind, 0, nullptr}, user);
    view->IgnoreTouches();
    AnimatePlayCard(view, layout::kTrickHolders[position], kPlayFlightSeconds, user);
}

void TableCards::GatherTrick(int winnerPosition) {
    for (CardView* card : TrickCards()) {
        // Moving the cards to the canvas root takes them out of the trick holders, so the next
        // trick can start while these still fly, and ClearTrickCardsAfterReJoin no longer finds
        // them.
        canvasRoot_->Add(card);
        ClaimCard(card, winnerPosition);
    }
}

// ---- Rebuilding after a rejoin ----

void TableCards::MakeCardAfterReJoin(const CardPtr& card, int place) {
    CardView* view = NewCard(Kind::Online, playerHandArea().position());
    playerHandArea().Add(view);
    // The card is face up but lies at the hand's position with the others, until the hand is
    // arranged.
    SetUp(view, card, Holder::Online(place), true);
}

void TableCards::MakeCardForOtherAfterReJoin(const CardPtr& card, int position) {
    if (!IsPosition(position)) return;
    CardContainer& seatHand = hand(position);
    CardView* view = NewCard(Kind::Online, seatHand.position());
    seatHand.Add(view);
    // There is no deal flight here, so the turn and scale that DealCard would animate are set at
    // once.
    view->setRotation(seatHand.rotation());
    view->setScale(arrangers_[position]->scale);
    SetUp(view, card, Holder::Online(position), false);
    view->IgnoreTouches();
}

void TableCards::MakeTrickCardAfterReJoin(const CardPtr& card, int position, bool isMe) {
    if (!IsPosition(position)) return;
    CardView* view = NewCard(Kind::Online, layout::kTrickHolders[position]);
    trickHolder().Add(view);
    // The card appears as already landed, at the trick scale and face up, without flight or tilt.
    view->setScale(kTrickCardScale);
    SetUp(view, card, Holder::Online(0), true);
    view->IgnoreTouches();
    if (isMe) arrangers_[0]->Enable();
}

void TableCards::ClearTrickCardsAfterReJoin() {
    for (CardView* card : TrickCards()) DestroyCard(card);
}

void TableCards::ShowOpenHand(int position, const std::vector<CardPtr>& cards) {
    if (!IsPosition(position)) return;
    // Sorted as a copy, in the same suit and rank order as the user's hand. The pointers must not
    // be null, since the comparison reads through them.
    std::vector<CardPtr> sorted = cards;
    std::stable_sort(sorted.begin(), sorted.end(), [](const CardPtr& a, const CardPtr& b) {
        if (a->CardSuit != b->CardSuit) return a->CardSuit < b->CardSuit;
        return a->CardRank < b->CardRank;
    });
    CardContainer& seatHand = hand(position);
    DestroyAll(seatHand);
    for (const CardPtr& card : sorted) {
        CardView* view = NewCard(Kind::Online, seatHand.position());
        seatHand.Add(view);
        view->setRotation(seatHand.rotation());
        // The user's hand keeps the scale a new card has, as in DealCard.
        if (position != 0) view->setScale(arrangers_[position]->scale);
        SetUp(view, card, Holder::Online(position), true);
        // An open hand is only for looking at, even at the user's position.
        view->IgnoreTouches();
    }
    arrangers_[position]->Enable();
}

// Takes the user's card count as the right one and rebuilds each other hand that differs. If the
// user holds 9 and position 2 holds 10, all 10 are destroyed and 9 new backs are made.
void TableCards::CorrectOtherPlayersCardsIfNeeded() {
    const int held = playerHandArea().count();
    for (int p = 1; p < 4; ++p) {
        if (hand(p).count() == held) continue;
        DestroyAll(hand(p));
        // Which card is used does not matter, because these are made face down and
        // TakePoseOfOneBack matches only cards that are face up.
        for (int i = 0; i < held; ++i) MakeCardForOtherAfterReJoin(std::make_shared<Card>(Suit::Clubs, Rank::Five), p);
        arrangers_[p]->Enable();
    }
}

}  // namespace hokm::client
