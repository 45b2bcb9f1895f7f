#pragma once
// The card view of the online game: the online controller judges and sends
// the card, and every unplayable card of the user's hand is greyed.

#include <QtQml/qqmlregistration.h>
#include "client/table/CardView.h"

namespace hokm::client {

class OnlineCardRules;

class CardViewOnline : public CardView {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table view")
public:
    using CardView::CardView;

    void SetCard(const CardPtr& newCard, int place, OnlineCardRules* gm, const QString& back, bool isFront);
    void HighlightPlayable(bool playable) override;
    void CheckPlayable() override;
    bool CanThrowCard();

    // The screen position given at set-up.
    int playerPlace() const { return playerPlace_; }

protected:
    bool MayStartDrag() override;
    bool Throw() override { return CanThrowCard(); }
    // The online controller takes the card off the hand itself.
    void AfterThrown() override {}

private:
    OnlineCardRules* onlineManager_ = nullptr;
    int playerPlace_ = 0;
};

}  // namespace hokm::client
