/*
 * Keeps the base card's drag but puts its questions to the online controller; a missing controller
 * or card counts as unplayable.
 */
#include "client/table/CardViewOnline.h"

#include "client/table/OnlineCardRules.h"

namespace hokm::client {

void CardViewOnline::SetCard(const CardPtr& newCard, int place, OnlineCardRules* gm, const QString& back,
                             bool isFront) {
    playerPlace_ = place;
    onlineManager_ = gm;
    // With no owner and no controller, the base class's own checks would refuse every drag, so the
    // overrides below must answer instead.
    CardView::SetCard(newCard, nullptr, nullptr, back, isFront);
}

void CardViewOnline::HighlightPlayable(bool playable) { SetTint(playable ? 1.0 : 0.5); }

void CardViewOnline::CheckPlayable() {
    HighlightPlayable(onlineManager_ && cardData() && onlineManager_->CanPlay(*cardData()));
}

bool CardViewOnline::CanThrowCard() { return onlineManager_ && cardData() && onlineManager_->CardClicked(*cardData()); }

bool CardViewOnline::MayStartDrag() { return onlineManager_ && cardData() && onlineManager_->CanPlay(*cardData()); }

}  // namespace hokm::client
