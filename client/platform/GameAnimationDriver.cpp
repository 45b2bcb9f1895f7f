/*
 * Gives Qt's animations a game time that runs on through a change of clock. GameMs is that time;
 * start marks it and elapsed counts from the mark.
 */
#include "client/platform/GameAnimationDriver.h"

#include <cmath>

#include "platform/Scheduler.h"

namespace hokm::client {
namespace {

GameAnimationDriver* installed = nullptr;

}  // namespace

GameAnimationDriver& GameAnimationDriver::InstallForApp() {
    if (!installed) {
        installed = new GameAnimationDriver();
        installed->install();
    }
    return *installed;
}

GameAnimationDriver* GameAnimationDriver::Installed() { return installed; }

void GameAnimationDriver::Attach(const hokm::Scheduler& clock) {
    // Read before clock_ changes, so the offset can absorb the new clock's own start: with game
    // time at 5000 ms and a clock at 2 s, the offset is 3000 and GameMs still gives 5000.
    double now = GameMs();
    clock_ = &clock;
    offsetMs_ = now - clock.Now() * 1000.0;
}

void GameAnimationDriver::Detach(const hokm::Scheduler& clock) {
    if (clock_ != &clock) return;
    detachedMs_ = GameMs();
    clock_ = nullptr;
}

double GameAnimationDriver::GameMs() const {
    return clock_ ? offsetMs_ + clock_->Now() * 1000.0 : detachedMs_;
}

void GameAnimationDriver::start() {
    startMs_ = GameMs();
    QAnimationDriver::start();
}

qint64 GameAnimationDriver::elapsed() const {
    return static_cast<qint64>(std::llround(GameMs() - startMs_));
}

}  // namespace hokm::client
