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
}  // namespace

CardView::CardView(CardTable& table, QObject* parent) : QObject(parent), table_(table) {}

QString CardView::spriteName() const {
    return cardData ? QString::fromStdString(cardData->GetSpriteName()) : QString();
}

QString CardView::source() const {
    if (faceUp_ && cardData) return table_.FaceSource(*cardData);
    return backSprite;
}

void CardView::setX(double v) {
    if (pos_.x() == v) return;
    pos_.setX(v);
    emit geometryChanged();
}
void CardView::setY(double v) {
    if (pos_.y() == v) return;
    pos_.setY(v);
    emit geometryChanged();
}
void CardView::setPosition(QPointF p) {
    if (pos_ == p) return;
    pos_ = p;
    emit geometryChanged();
}
void CardView::setRotation(double v) {
    if (rotation_ == v) return;
    rotation_ = v;
    emit geometryChanged();
}
void CardView::setScaleX(double v) {
    if (scaleX_ == v) return;
    scaleX_ = v;
    emit geometryChanged();
}
void CardView::setScaleY(double v) {
    if (scaleY_ == v) return;
    scaleY_ = v;
    emit geometryChanged();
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
    cardData = newCard;
    owner = cardOwner;
    gameManager = gm;
    backSprite = back;
    parent1 = container_;
    if (isFront) {
        SetFront();
    } else {
        SetBack();
    }
}

void CardView::SetFront() {
    faceUp_ = true;
    emit faceChanged();
}

void CardView::SetBack(bool destroyBtn) {
    faceUp_ = false;
    emit faceChanged();
    if (destroyBtn) IgnoreTouches();
}

void CardView::IgnoreTouches() {
    if (!interactive_) return;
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
    const bool grey = owner && owner->IsHuman && !playable;
    SetTint(grey ? kUnplayableGrey : 1.0);
}

void CardView::CheckPlayable() {
    HighlightPlayable(gameManager && owner && gameManager->CanPlay(cardData, *owner));
}

bool CardView::ThrowCard() {
    if (!owner || !owner->IsHuman || !gameManager) return false;
    return gameManager->CardPlayed(cardData, *owner, Vec3{float(x()), float(y()), 0.0f});
}

void CardView::StopAnimations() {
    ++motionGeneration_;
    for (QAbstractAnimation* anim : findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly)) anim->stop();
}

bool CardView::MayStartDrag() { return gameManager && owner && gameManager->CanPlay(cardData, *owner); }

bool CardView::Throw() { return ThrowCard(); }

void CardView::AfterThrown() {
    if (parent1 && parent1->arranger()) parent1->arranger()->Enable();
    table_.DestroyCard(this);
}

void CardView::OnBeginDrag() {
    if (!interactive_ || dragStarted) return;
    // Read at every drag, not once: the window may have been resized since.
    canvasScaleFactor = table_.CanvasScaleFactor();
    originalPosition = pos_;
    originalRotaion = rotation_;
    if (!MayStartDrag()) return;
    dragStarted = true;
    if (container_) {
        siblingIndex = container_->IndexOf(this);
        container_->MoveTo(this, container_->count() - 1);
    }
    StopAnimations();
    setRotation(0);
    SetGlow(true);
    tweens::Start(tweens::Tween(this, "scaleX", kDragScale, 0.5));
    tweens::Start(tweens::Tween(this, "scaleY", kDragScale, 0.5));
}

void CardView::OnDrag(double dxPixels, double dyPixels) {
    if (!dragStarted) return;
    const double factor = canvasScaleFactor > 0 ? canvasScaleFactor : 1.0;
    // Screen y grows downwards, table y upwards.
    setPosition(pos_ + QPointF(dxPixels / factor, -dyPixels / factor));
}

void CardView::OnEndDrag() {
    if (!dragStarted) return;
    dragStarted = false;
    SetGlow(false);
    if (y() > table_.PlayLineY() && Throw()) {
        AfterThrown();
        return;
    }
    ReturnToHand();
}

void CardView::ReturnToHand() {
    if (container_) container_->MoveTo(this, siblingIndex);
    StopAnimations();
    tweens::Start(tweens::Tween(this, "scaleX", 1.0, 0.2));
    tweens::Start(tweens::Tween(this, "scaleY", 1.0, 0.2));
    tweens::Start(tweens::Tween(this, "x", originalPosition.x(), 0.2));
    tweens::Start(tweens::Tween(this, "y", originalPosition.y(), 0.2));
    setRotation(originalRotaion);
}

}  // namespace hokm::client
