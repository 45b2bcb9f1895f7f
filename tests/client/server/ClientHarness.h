#pragma once
// The real client objects (Init and HokmClient on a manual game clock, with
// preferences in memory) pointed at a server, and the loop that drives them:
// network answers are taken as they arrive, game time moves only when the
// test advances it.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "client/platform/AppServices.h"
#include "client/platform/AudioPlayer.h"
#include "client/server/ClientSettings.h"
#include "client/server/HokmClient.h"
#include "client/shell/Init.h"
#include "platform/MemoryPrefs.h"
#include "platform/RealClock.h"

namespace hokm::client::testing {

struct HarnessOptions {
    QString host = "127.0.0.1";
    int port = 0;
    QString serverKey;
    std::string deviceId = "device-under-test";
    int buildVersion = 1;
    Init::MARKET market = Init::Bazaar;
    const hokm::RealClock* realClock = nullptr;  // session expiry; none: the steady clock
};

class ClientHarness {
public:
    // prefs: the store to use (it stays with the harness); none: a new one.
    explicit ClientHarness(HarnessOptions options, std::unique_ptr<hokm::MemoryPrefs> prefs = nullptr);
    // A second player on the same game clock, with its own preferences.
    ClientHarness(HarnessOptions options, ClientHarness& sameClockAs);
    ~ClientHarness();

    AppServices& services() { return *services_; }
    hokm::Prefs& prefs() { return *prefs_; }
    hokm::Scheduler& scheduler() { return services_->scheduler(); }
    Init& init() { return *init_; }
    HokmClient& client() { return *client_; }

    // Takes network answers and runs what they wake, without moving game
    // time, until nothing is in flight; false after realMs without quiet.
    bool Settle(int realMs = 15000);
    // Moves game time in frames, settling the network before each frame
    // (with waitForNetwork false, only what has already arrived is taken:
    // for a server that never answers).
    void Advance(double seconds);
    bool waitForNetwork = true;
    // Takes what arrives (answers and what the server sends unasked) and
    // runs what it wakes, without moving game time, until done() holds.
    bool WaitFor(const std::function<bool()>& done, int realMs = 10000);
    // Advances until done() holds or maxSeconds of game time have passed.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);
    // Runs a server step to its end on the game clock; rethrows its failure.
    template <class T>
    T Await(Task<T> task, double maxSeconds = 30);
    void Await(Task<> task, double maxSeconds = 30);

    // What the client asked of the app.
    QStringList scenesLoaded;
    QString currentScene;
    int quitRequests = 0;
    QStringList openedUrls;

private:
    void Build();

    HarnessOptions options_;
    std::unique_ptr<hokm::MemoryPrefs> prefs_;
    std::shared_ptr<AppServices> services_;
    std::unique_ptr<Init> init_;
    std::unique_ptr<HokmClient> client_;
};

template <class T>
T ClientHarness::Await(Task<T> task, double maxSeconds) {
    std::optional<T> result;
    std::exception_ptr failure;
    bool done = false;
    auto run = [](Task<T> t, std::optional<T>& out, std::exception_ptr& error, bool& finished) -> Task<> {
        try {
            out.emplace(co_await t);
        } catch (...) {
            error = std::current_exception();
        }
        finished = true;
    };
    auto owner = std::make_shared<char>(0);  // a step that does not finish ends with this call
    scheduler().Spawn(run(std::move(task), result, failure, done), owner);
    if (!RunUntil([&] { return done; }, maxSeconds)) throw std::runtime_error("the server step did not finish");
    if (failure) std::rethrow_exception(failure);
    return std::move(*result);
}

// The log lines written while it lives.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    int Count(const std::string& text) const;
    bool Contains(const std::string& text) const { return Count(text) > 0; }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace hokm::client::testing
