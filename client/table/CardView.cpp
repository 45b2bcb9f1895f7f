/*
 * Holds one card's display state and turns pointer drags into plays. The property setters emit
 * only on a real change. A drag runs through OnBeginDrag, OnDrag and OnEndDrag with dragStarted_
 * as the gate, so after a refused begin the other two do nothing. On release the card is either
 * played through Throw and AfterThrown or brought home by ReturnToHand; the virtual hooks let a
 * subclass bring its own judge and keep the drag.
 */
#include "client/table/CardView.h"

#include <QAbstractAnimation>

#include "client/table/CardArranger.h"
#include "client/table/CardContainer.h"
#include "client/table/CardTable.h"
#include "client/table/CardTweens.h"
#include "client/table/OfflineCardRules.h"

namespace hokm::client {

namespace {
constexpr double kUnplayableGrey = 0.5;
constexpr double kDragScale = 1.3;
constexpr double kDragScaleSeconds = 0.5;
constexpr double kReturnSeconds = 0.2;
}  // namespace

CardView::CardView(CardTable& table, QObject* parent) : QObject(parent), table_(table) {}

QString CardView::spriteName() const {
    return cardData_ ? QString::fromStdString(cardData_->GetSpriteName()) : QString();
}

QString CardView::source() const {
    // A face-up card without card data still shows its back.
    if (faceUp_ && cardData_) return table_.FaceSource(*cardData_);
    return backSprite_;
}

void CardView::setPosition(QPointF p) {
    if (pos_ == p) return;
    pos_ = p;
    emit positionChanged();
}
void CardView::setRotation(double v) {
    if (rotation_ == v) return;
    rotation_ = v;
    emit rotationChanged();
}
void CardView::setScaleX(double v) {
    if (scaleX_ == v) return;
    scaleX_ = v;
    emit scaleXChanged();
}
void CardView::setScaleY(double v) {
    if (scaleY_ == v) return;
    scaleY_ = v;
    emit scaleYChanged();
}
void CardView::setScale(double v) {
    setScaleX(v);
    setScaleY(v);
}
void CardView::setZ(int z) {
    if (z_ == z) return;
    z_ = z;
    emit zChanged();
}

void CardView::SetCard(const CardPtr& newCard, const Player* cardOwner, OfflineCardRules* gm, const QString& back,
                       bool isFront) {
    cardData_ = newCard;
    owner_ = cardOwner;
    gameManager_ = gm;
    backSprite_ = back;
    // AfterThrown closes up the fan of this container, so the card must be in its hand before
    // SetCard is called.
    parent1_ = container_;
    faceUp_ = isFront;
    emit sourceChanged();
}

void CardView::SetFront() {
    if (faceUp_) return;
    faceUp_ = true;
    emit sourceChanged();
}

void CardView::SetBack(bool destroyBtn) {
    if (faceUp_) {
        faceUp_ = false;
        emit sourceChanged();
    }
    // Kept outside the check above so that a card already face down can still be made untouchable.
    if (destroyBtn) IgnoreTouches();
}

void CardView::IgnoreTouches() {
    if (!interactive_) return;
    // One-way: no method of the class sets it back to true.
    interactive_ = false;
    emit interactiveChanged();
}

void CardView::SetTint(double grey) {
    if (tint_ == grey) return;
    tint_ = grey;
    emit tintChanged();
}

void CardView::SetGlow(bool on) {
    if (glow_ == on) return;
    glow_ = on;
    emit glowChanged();
}

void CardView::HighlightPlayable(bool playable) {
    // Only a human seat's cards turn grey; a card of another seat, or one without a seat, keeps
    // its full tint even when unplayable.
    const bool grey = owner_ && owner_->IsHuman && !playable;
    SetTint(grey ? kUnplayableGrey : 1.0);
}

void CardView::CheckPlayable() {
    HighlightPlayable(gameManager_ && owner_ && gameManager_->CanPlay(cardData_, *owner_));
}

bool CardView::ThrowCard() {
    if (!owner_ || !owner_->IsHuman || !gameManager_) return false;
    return gameManager_->CardPlayed(cardData_, *owner_, Vec3{float(x()), float(y()), 0.0f});
}

void CardView::StopAnimations() {
    // Direct children are enough: a single tween is a child of its target and a chain a child of
    // its owner, while the parts inside a chain stop with their group.
    for (QAbstractAnimation* anim : findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly)) anim->stop();
}

bool CardView::MayStartDrag() { return gameManager_ && owner_ && gameManager_->CanPlay(cardData_, *owner_); }

bool CardView::Throw() { return ThrowCard(); }

void CardView::AfterThrown() {
    // The hand closes up without this card: out of it before the fan is laid.
    CardArranger* fan = parent1_ ? parent1_->arranger() : nullptr;
    // The fan is fetched before this call because the card is deleted by it, and parent1_ can't be
    // read afterwards.
    table_.DestroyCard(this);
    if (fan) fan->Enable();
}

void CardView::OnBeginDrag() {
    // A second begin during a drag is ignored, otherwise the saved home would be overwritten with
    // a position in mid-drag.
    if (!interactive_ || dragStarted_) return;
    // Read at every drag, not once: the window may have been resized since.
    canvasScaleFactor_ = table_.CanvasScaleFactor();
    originalPosition_ = pos_;
    originalRotaion_ = rotation_;
    if (!MayStartDrag()) return;
    dragStarted_ = true;
    if (container_) {
        // The index has to be read before the move to the end of the list, which draws the card
        // above the rest of its hand.
        siblingIndex_ = container_->IndexOf(this);
        container_->MoveTo(this, container_->count() - 1);
    }
    // Comes before the new tweens, which it would stop as well; a motion left running would pull
    // the card away from the pointer.
    StopAnimations();
    setRotation(0);
    SetGlow(true);
    tweens::Start(tweens::Tween(this, "scaleX", kDragScale, kDragScaleSeconds));
    tweens::Start(tweens::Tween(this, "scaleY", kDragScale, kDragScaleSeconds));
}

void CardView::OnDrag(double dxPixels, double dyPixels) {
    if (!dragStarted_) return;
    // A factor of zero or less counts as 1. With a factor of 0.5, a drag of 10 pixels right and 20
    // down moves the card by (20, -40) units.
    const double factor = canvasScaleFactor_ > 0 ? canvasScaleFactor_ : 1.0;
    // Screen y grows downwards, table y upwards.
    setPosition(pos_ + QPointF(dxPixels / factor, -dyPixels / factor));
}

void CardView::OnEndDrag() {
    if (!dragStarted_) return;
    // Cleared before the card is offered, since the card may no longer exist once AfterThrown has
    // run.
    dragStarted_ = false;
    SetGlow(false);
    // The card is offered only above the line; when it is dropped lower, or refused, it goes home.
    if (y() > table_.PlayLineY() && Throw()) {
        AfterThrown();
        return;
    }
    ReturnToHand();
}

void CardView::ReturnToHand() {
    QPointF home = originalPosition_;
    double homeRotation = originalRotaion_;
    if (container_) {
        // Undoes the move to the end made when the drag began, which also restores the draw order.
        container_->MoveTo(this, siblingIndex_);
        // Taken while the hand was still moving into its fan (the drag ended
        // this card's part of that movement): back to its place in the fan.
        if (const CardArranger* fan = container_->arranger(); fan && fan->laidOut()) {
            const CardArranger::Slot slot = fan->SlotFor(siblingIndex_, container_->count());
            home = slot.position;
            if (fan->rotateCards) homeRotation = slot.rotation;
        }
    }
    // The growth started by the drag may still be running and would compete with the shrink back
    // to 1.
    StopAnimations();
    tweens::Start(tweens::Tween(this, "scaleX", 1.0, kReturnSeconds));
    tweens::Start(tweens::Tween(this, "scaleY", 1.0, kReturnSeconds));
    tweens::Start(tweens::Tween(this, "position", home, kReturnSeconds));
    // The rotation jumps to its final value at once, while position and scale glide there.
    setRotation(homeRotation);
}

}  // namespace hokm::client
