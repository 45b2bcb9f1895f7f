/*
 * Runs the page selection: a click moves the index at once, then a spawned coroutine slides the
 * pages and settles on the new one. isMoving_ is the lock between the two, set before the
 * coroutine starts and cleared when it finishes or when Open resets the footer.
 */
#include "client/shell/MenuFooter.h"

#include <QPointer>
#include <QPropertyAnimation>

#include "client/shell/SoundManager.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace hokm::client {

MenuFooter::MenuFooter(hokm::Scheduler& scheduler, SoundManager* sound, QObject* parent)
    : QObject(parent), scheduler_(scheduler), sound_(sound) {
    ShowOnly(kHomeIndex);
}

MenuFooter::~MenuFooter() = default;

void MenuFooter::Open(bool friendRequestsWaiting) {
    // A slide cut short by the reset cannot clear isMoving_ itself, so the next line does; left
    // set, it would make OnClickFooterBtn ignore every press.
    lifetime_.Reset();
    SetMoving(false);
    previousIndex_ = currentIndex_ = kHomeIndex;
    emit currentIndexChanged();
    setSlidePosition(kHomeIndex);
    ShowOnly(kHomeIndex);
    SetChatNotifDot(friendRequestsWaiting);
}

void MenuFooter::OnClickFooterBtn(int id) {
    if (id < 0 || id >= kPageCount || id == currentIndex_ || isMoving_) return;
    previousIndex_ = currentIndex_;
    currentIndex_ = id;
    emit currentIndexChanged();
    SetMoving(true);
    scheduler_.Spawn(Slide(previousIndex_, id), lifetime_.Watch());
    if (sound_) sound_->PlayFooterBtnSfx();
}

Task<> MenuFooter::Slide(int /*previous*/, int next) {
    // Going from page 0 to 4 passes over the pages between, so all are shown until ShowOnly(next).
    pagesVisible_ = QList<bool>(kPageCount, true);
    emit pagesVisibleChanged();
    QPointer<QPropertyAnimation> slide = new QPropertyAnimation(this, "slidePosition", this);
    slide->setEndValue(double(next));
    slide->setDuration(static_cast<int>(moveDuration * 1000));
    slide->setEasingCurve(QEasingCurve::OutQuad);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    co_await Wait(moveDuration);
    // DeleteWhenStopped may already have deleted a finished animation, leaving the QPointer null.
    // One still running is stopped so that it cannot overwrite the exact end position set next.
    if (slide) slide->stop();
    setSlidePosition(next);
    ShowOnly(next);
    // Unlocked before tabOpened, so its handlers can already choose another page.
    SetMoving(false);
    hokm::Log::Info("Tab " + std::to_string(next) + " selected.");
    if (next == kFriendsIndex) SetChatNotifDot(false);
    emit tabOpened(next);
}

// page indexes the list unchecked, so it must be 0 to 4.
void MenuFooter::ShowOnly(int page) {
    QList<bool> shown(kPageCount, false);
    shown[page] = true;
    if (shown == pagesVisible_) return;
    pagesVisible_ = shown;
    emit pagesVisibleChanged();
}

void MenuFooter::SetMoving(bool moving) {
    if (isMoving_ == moving) return;
    isMoving_ = moving;
    emit isMovingChanged();
}

void MenuFooter::setSlidePosition(double position) {
    if (slidePosition_ == position) return;
    slidePosition_ = position;
    emit slidePositionChanged();
}

void MenuFooter::SetChatNotifDot(bool shown) {
    if (chatNotifDot_ == shown) return;
    chatNotifDot_ = shown;
    emit chatNotifDotChanged();
}

}  // namespace hokm::client
