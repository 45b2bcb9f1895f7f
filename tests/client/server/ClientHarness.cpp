/*
 * Runs a HokmClient and its Init on a frame clock driven by the test, so game time passes only in
 * the frames the test asks for while the network works in real time. Settle handles events and due
 * work without moving the clock, and Advance adds frames with a Settle around each. RunUntil and
 * Await build on these two. Harnesses may share one AppServices, and with it one scheduler.
 */
#include "ClientHarness.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "client/platform/Completion.h"
#include "client/platform/FrameDriver.h"
#include "platform/Log.h"

namespace hokm::client::testing {

// A null prefs means an empty store. AppServices is given a separate one, so the client's entries
// live in prefs_ alone.
ClientHarness::ClientHarness(HarnessOptions options, std::unique_ptr<hokm::MemoryPrefs> prefs)
    : options_(std::move(options)),
      prefs_(prefs ? std::move(prefs) : std::make_unique<hokm::MemoryPrefs>()),
      services_(std::make_shared<AppServices>(std::make_unique<hokm::MemoryPrefs>())) {
    Build();
}

ClientHarness::ClientHarness(HarnessOptions options, ClientHarness& sameClockAs)
    : options_(std::move(options)), prefs_(std::make_unique<hokm::MemoryPrefs>()), services_(sameClockAs.services_) {
    Build();
}

// init_ is made first because the client's setup takes a pointer to it. The callbacks capture
// this, so the harness must stay at one address for as long as the client lives.
void ClientHarness::Build() {
    Init::Setup initSetup;
    initSetup.buildVersion = options_.buildVersion;
    initSetup.market = options_.market;
    initSetup.bazaarPage = "https://store.example/bazaar/hokm";
    initSetup.myketPage = "https://store.example/myket/hokm";
    initSetup.openUrl = [this](const QUrl& url) { openedUrls << url.toString(); };
    initSetup.quitApp = [this] { ++quitRequests; };
    init_ = std::make_unique<Init>(std::move(initSetup));

    HokmClient::Setup setup;
    setup.settings.UseServer(options_.host, options_.port);
    setup.settings.serverKey = options_.serverKey;
    setup.prefs = prefs_.get();
    setup.scheduler = &services_->scheduler();
    setup.init = init_.get();
    setup.realClock = options_.realClock;
    setup.deviceIdentifier = [this] { return options_.deviceId; };
    setup.loadScene = [this](const QString& scene) {
        scenesLoaded << scene;
        currentScene = scene;
    };
    setup.currentScene = [this] { return currentScene; };
    setup.quitApp = [this] { ++quitRequests; };
    client_ = std::make_unique<HokmClient>(std::move(setup));
}

// The client goes first; Settle then lets the work it leaves behind run out while init_ and the
// services still exist. The wait is bounded by 2000 ms and its result ignored, so teardown cannot
// hang.
ClientHarness::~ClientHarness() {
    client_.reset();
    Settle(2000);
    init_.reset();
    services_.reset();
}

bool ClientHarness::Settle(int realMs) {
    QElapsedTimer waited;
    waited.start();
    FrameDriver& driver = services_->frameDriver();
    for (;;) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        auto due = scheduler().NextDue();
        // A frame of length 0 runs what is due now. That may post events or make more work due, so
        // the loop starts over before it looks at the network.
        if (due && *due <= scheduler().Now()) {
            driver.Frame(0);
            continue;
        }
        if (NetworkActivity::InFlight() <= 0 || !waitForNetwork) return true;
        if (waited.elapsed() > realMs) return false;
        // Wait for the network (never for game time): whatever arrives, or 20 ms.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::WaitForMoreEvents);
    }
}

// The limit is in real milliseconds and game time stands still, as only frames of length 0 are
// run. done() is tested before the limit, so it gets at least one try.
bool ClientHarness::WaitFor(const std::function<bool()>& done, int realMs) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        services_->frameDriver().Frame(0);
        if (done()) return true;
        if (waited.elapsed() > realMs) return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::WaitForMoreEvents);
    }
}

void ClientHarness::Advance(double seconds) {
    FrameDriver& driver = services_->frameDriver();
    // Repeated subtraction can leave a rounding rest; the 1e-9 floor keeps it from costing one
    // more tiny frame.
    while (seconds > 1e-9) {
        const double dt = std::min(seconds, FrameDriver::kFrameSeconds);
        Settle();
        driver.Frame(dt);
        seconds -= dt;
    }
    Settle();
}

// maxSeconds counts game time. If done() holds after the first Settle, no frame is run.
bool ClientHarness::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    Settle();
    double elapsed = 0;
    while (!done()) {
        if (elapsed >= maxSeconds) return false;
        Advance(FrameDriver::kFrameSeconds);
        elapsed += FrameDriver::kFrameSeconds;
    }
    return true;
}

void ClientHarness::Await(Task<> task, double maxSeconds) {
    std::exception_ptr failure;
    bool done = false;
    // State is passed as parameters and not captured, so it belongs to the coroutine and not to
    // the lambda object. The two references point at locals of this call, so the step must not run
    // on after it returns.
    auto run = [](Task<> t, std::exception_ptr& error, bool& finished) -> Task<> {
        try {
            co_await t;
        } catch (...) {
            error = std::current_exception();
        }
        finished = true;
    };
    auto owner = std::make_shared<char>(0);  // a step that does not finish ends with this call
    scheduler().Spawn(run(std::move(task), failure, done), owner);
    if (!RunUntil([&] { return done; }, maxSeconds)) throw std::runtime_error("the server step did not finish");
    if (failure) std::rethrow_exception(failure);
}

LogRecorder::LogRecorder() {
    Log::SetSink([this](LogLevel, std::string_view text) { lines_.emplace_back(text); });
}

// The sink points at this object and must be gone before lines_ is.
LogRecorder::~LogRecorder() { Log::Reset(); }

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogRecorder::Count(const std::string& text) const {
    int n = 0;
    for (const std::string& line : lines_)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace hokm::client::testing
