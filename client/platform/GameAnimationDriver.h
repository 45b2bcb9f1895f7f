#pragma once
// Drives every Qt animation (QPropertyAnimation, QML animations) from the
// game clock instead of the wall clock, so animations and scheduler waits
// advance together and tests can step both by hand.
//
// Qt keeps the first driver installed for the whole process (a window's
// render loop would install its own otherwise), so one instance is installed
// at start-up, before any window, and follows whichever clock is attached.

#include <QAnimationDriver>

namespace hokm {
class Scheduler;
}

namespace hokm::client {

class GameAnimationDriver : public QAnimationDriver {
    Q_OBJECT
public:
    // Installs the process's driver (once; needs a QGuiApplication).
    static GameAnimationDriver& InstallForApp();
    // The installed driver, or null before InstallForApp().
    static GameAnimationDriver* Installed();

    // Follows this clock from now on; game time continues without a jump.
    void Attach(const hokm::Scheduler& clock);
    void Detach(const hokm::Scheduler& clock);
    bool IsAttached(const hokm::Scheduler& clock) const { return clock_ == &clock; }

    // Game milliseconds since Qt started the driver; Qt's animation timer
    // reads this.
    qint64 elapsed() const override;

protected:
    void start() override;

private:
    GameAnimationDriver() = default;
    double GameMs() const;

    const hokm::Scheduler* clock_ = nullptr;
    double offsetMs_ = 0;      // keeps elapsed() monotonic across clocks
    double detachedMs_ = 0;    // time held while no clock is attached
    double startMs_ = 0;
};

}  // namespace hokm::client
