/*
 * Advances the last server reading by 1000 ms per tick of one endless coroutine, signalling each
 * change.
 */
#include "client/server/ServerClock.h"

#include "platform/Scheduler.h"

namespace hokm::client {
namespace {

constexpr double kTickSeconds = 1.0;

Task<> Tick(std::function<void()> tick) {
    for (;;) {
        co_await Wait(kTickSeconds);
        tick();
    }
}

}  // namespace

ServerClock::ServerClock(hokm::Scheduler& scheduler, QObject* parent) : QObject(parent), scheduler_(scheduler) {}

void ServerClock::SetFromTimestamp(std::int64_t unixMs) {
    unixMs_ = unixMs;
    known_ = true;
    emit timeChanged();
    // Later readings stop here; a second ticker would advance the clock two seconds every second.
    if (ticking_) return;
    ticking_ = true;
    scheduler_.Spawn(Tick([this] {
                              unixMs_ += 1000;
                              // The first tick after a reading of 0 gives 62135596801000.
                              ticks_ = unixMs_ + kTicksAtUnixEpoch;
                              emit timeChanged();
                              emit ticksChanged();
                          }),
                     lifetime_.Watch());
}

QDateTime ServerClock::serverUtcTime() const {
    // Before the first reading this is a null QDateTime, not 1970.
    return known_ ? QDateTime::fromMSecsSinceEpoch(unixMs_, Qt::UTC) : QDateTime();
}

}  // namespace hokm::client
