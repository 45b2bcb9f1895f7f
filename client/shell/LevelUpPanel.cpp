/*
 * Shows the new level and keeps the panel open for a minimum time: Show locks closing and
 * schedules the unlock, and OnBTN_Close is ignored until that has run.
 */
#include "client/shell/LevelUpPanel.h"

#include "platform/Scheduler.h"

namespace hokm::client {

LevelUpPanel::LevelUpPanel(hokm::Scheduler& scheduler, QObject* parent) : QObject(parent), scheduler_(scheduler) {}

void LevelUpPanel::Show(int newLvl) {
    lvlTxt_ = QString::number(newLvl);
    emit lvlTxtChanged();
    if (!shown_) {
        shown_ = true;
        emit shownChanged();
    }
    // Drops the unlock still pending from an earlier Show, which would otherwise release the new
    // lock too early.
    lifetime_.Reset();
    SetCanClose(false);
    scheduler_.CallLater(kCloseLockSeconds, [this] { SetCanClose(true); }, lifetime_.Watch());
}

void LevelUpPanel::OnBTN_Close() {
    if (!canClose_ || !shown_) return;
    shown_ = false;
    emit shownChanged();
}

void LevelUpPanel::SetCanClose(bool canClose) {
    if (canClose_ == canClose) return;
    canClose_ = canClose;
    emit canCloseChanged();
}

}  // namespace hokm::client
