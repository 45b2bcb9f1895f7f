#include "client/table/CardViewOnline.h"

#include "client/table/OnlineCardRules.h"

namespace hokm::client {

void CardViewOnline::SetCard(const CardPtr& newCard, int place, OnlineCardRules* gm, const QString& back,
                             bool isFront) {
    playerPlace = place;
    onlineManager = gm;
    CardView::SetCard(newCard, nullptr, nullptr, back, isFront);
}

void CardViewOnline::HighlightPlayable(bool playable) { SetTint(playable ? 1.0 : 0.5); }

void CardViewOnline::CheckPlayable() { HighlightPlayable(onlineManager && cardData && onlineManager->CanPlay(*cardData)); }

bool CardViewOnline::CanThrowCard() { return onlineManager && cardData && onlineManager->CardClicked(*cardData); }

bool CardViewOnline::MayStartDrag() { return onlineManager && cardData && onlineManager->CanPlay(*cardData); }

}  // namespace hokm::client
