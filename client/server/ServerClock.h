#pragma once
// The server clock: the server's UTC time as last read, advanced by exactly
// one second every second of game time by one ticker that starts with the
// first reading and runs for the rest of the app's life.

#include <QDateTime>
#include <QObject>
#include <cstdint>

#include "platform/Lifetime.h"

namespace hokm {
class Scheduler;
}

namespace hokm::client {

class ServerClock : public QObject {
    Q_OBJECT
public:
    // Milliseconds from 0001-01-01 00:00 to 1970-01-01 00:00.
    static constexpr std::int64_t kTicksAtUnixEpoch = 62135596800000;

    explicit ServerClock(hokm::Scheduler& scheduler, QObject* parent = nullptr);

    // A reading of the server's time (ms since 1970 UTC); the first one
    // starts the ticker, later ones replace the time and the ticker carries on.
    void SetFromTimestamp(std::int64_t unixMs);

    bool known() const { return known_; }
    // The server's current time, ms since 1970 UTC (0 before the first reading).
    std::int64_t unixMs() const { return unixMs_; }
    QDateTime serverUtcTime() const;
    // Whole ms since 0001-01-01 00:00; 0 until the clock has ticked once.
    std::int64_t serverTicks() const { return ticks_; }

signals:
    void timeChanged();   // a reading or a tick
    void ticksChanged();  // a tick

private:
    hokm::Scheduler& scheduler_;
    hokm::Lifetime lifetime_;
    bool known_ = false;
    bool ticking_ = false;
    std::int64_t unixMs_ = 0;
    std::int64_t ticks_ = 0;
};

}  // namespace hokm::client
