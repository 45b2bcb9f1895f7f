#pragma once
// The start-up sequence, from the connection step to the main menu or a
// final panel: connect (10 to 80 on the loading bar), wait 0.5 s, read the
// configuration, stop at maintenance (forceVer 9999) or a forced update,
// apply the stake table (90), wait 0.5 s, read the owned card designs (100),
// wait 1 s and load "Menu". Any failure is logged with the prefix
// "Failed to start connection: " and the whole sequence starts again after
// 1 s with a new client, socket and session.

#include <QString>
#include <functional>
#include <string>

#include "platform/RealClock.h"
#include "platform/Scheduler.h"
#include "platform/Task.h"

namespace hokm::client {

class HokmClient;
class Init;

class StartupSequence {
public:
    static constexpr const char* kFailurePrefix = "Failed to start connection: ";
    static constexpr double kRetrySeconds = 1.0;
    static constexpr double kAfterConnectSeconds = 0.5;
    static constexpr double kAfterTableConfigsSeconds = 0.5;
    static constexpr double kBeforeMenuSeconds = 1.0;

    // The figures of the last finished run, on the real clock.
    struct Timing {
        double totalSeconds = 0;   // start of the connection step to the end
        double waitedSeconds = 0;  // the sequence's own waits
        int attempts = 0;          // runs started, the successful one included
    };

    StartupSequence(HokmClient& client, Init& init, hokm::Scheduler& scheduler, const hokm::RealClock& clock,
                    std::function<void(const QString&)> loadScene);

    // Runs until the menu is loaded or a final panel is shown.
    Task<> Run();
    bool running() const { return running_; }
    const Timing& timing() const { return timing_; }

private:
    // One attempt; true when the sequence has reached its end.
    Task<> RunOnce();
    Task<> Pause(double seconds);

    HokmClient& client_;
    Init& init_;
    hokm::Scheduler& scheduler_;
    const hokm::RealClock& clock_;
    std::function<void(const QString&)> loadScene_;
    bool running_ = false;
    Timing timing_;
    double waited_ = 0;
};

}  // namespace hokm::client
