/*
 * Keeps the state of the table's panels and emits a property's change signal where Assign returns
 * true for the new value. The countdown is an animation on timerFill: running to its end it emits
 * hokmTimeUp, while a stop or restart drops it first.
 */
#include "client/table/TablePanels.h"

#include "client/table/Assign.h"
#include "client/table/CardTweens.h"

namespace hokm::client {

TablePanels::TablePanels(QObject* parent) : QObject(parent) {}

void TablePanels::setTimerFill(double fill) {
    if (Assign(timerFill_, fill)) emit timerFillChanged();
}

void TablePanels::ShowHokmSelection(bool show, bool offerRedeal) {
    if (Assign(hokmSelectionPanel_, show)) emit hokmSelectionPanelChanged();
    if (Assign(borBtn_, offerRedeal)) emit borBtnChanged();
}

void TablePanels::StartHokmCountdown(double seconds) {
    // The old animation must go first, or two would drive timerFill and each could report the time
    // as up.
    StopHokmCountdown();
    setTimerFill(0);
    QAbstractAnimation* fill = tweens::Tween(this, "timerFill", 1.0, seconds, QEasingCurve::Linear);
    connect(fill, &QAbstractAnimation::finished, this, &TablePanels::hokmTimeUp);
    hokmCountdown_ = fill;
    tweens::Start(fill);
}

void TablePanels::StopHokmCountdown() {
    // The QPointer reads as null once its animation is deleted. An animation stopped before its
    // end emits no finished signal, so hokmTimeUp stays silent.
    if (QAbstractAnimation* running = hokmCountdown_) {
        hokmCountdown_ = nullptr;
        running->stop();
    }
}

void TablePanels::ResetRedeals() {
    shuffleCount_ = 0;
    SetShufflePrice(kFirstRedealPrice);
}

void TablePanels::SetShufflePrice(int price) {
    if (Assign(shufflePrice_, price)) emit borPriceTxtChanged();
}

void TablePanels::ShowWaitHokm(bool show) {
    if (Assign(waitHokmPanel_, show)) emit waitHokmPanelChanged();
}

void TablePanels::ShowYourTurn(bool show) {
    if (Assign(yourTurnPanel_, show)) emit yourTurnPanelChanged();
}

void TablePanels::ShowDc(bool show) {
    if (Assign(dcPanel_, show)) emit dcPanelChanged();
}

void TablePanels::ShowLoading(bool show) {
    if (Assign(loadingPanel_, show)) emit loadingPanelChanged();
}

void TablePanels::ShowMessage(const QString& message) {
    // The text is set before the panel opens, so a message never appears with the previous words.
    if (Assign(messageTxt_, message)) emit messageTxtChanged();
    if (Assign(messagePanel_, true)) emit messagePanelChanged();
}

void TablePanels::HideMessage() {
    if (Assign(messagePanel_, false)) emit messagePanelChanged();
}

}  // namespace hokm::client
