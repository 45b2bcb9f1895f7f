// Times the start-up sequence against a local hokm-server: the first run
// creates the account, the later ones reuse it. Prints each run and the
// median, with the sequence's own waits (0.5 + 0.5 + 1 s) shown apart.
//
//   hokm-startup-bench [RUNS]      (QT_QPA_PLATFORM=offscreen without a display)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/platform/AppServices.h"
#include "client/platform/AudioPlayer.h"
#include "client/platform/FrameDriver.h"
#include "client/platform/GameAnimationDriver.h"
#include "client/server/HokmClient.h"
#include "client/server/StartupSequence.h"
#include "client/shell/Init.h"
#include "platform/Log.h"
#include "platform/MemoryPrefs.h"

namespace {

using namespace hokm::client;

// Owns one hokm-server process and its temporary data folder for the whole benchmark. Start() must
// return true before port and key are used. RunOnce reads both to point a client at this server.
struct Server {
    QTemporaryDir data;
    QProcess process;
    int port = 0;
    std::string key;

    // Starts the server on port 0, so the system picks a free port, then learns that port from the
    // server's output and the key from the config.json in the data folder. Returns false if no
    // output arrives for 20 seconds, the config cannot be opened, or either value is missing.
    bool Start() {
        process.setProgram(HOKM_SERVER_BINARY);
        process.setArguments({"--listen", "127.0.0.1:0", "--data", data.path()});
        process.start();
        const QByteArray marker = "listening on 127.0.0.1:";
        QByteArray out;
        // Output can arrive in pieces, so it is gathered until both the marker and a line end have
        // been seen.
        while (!out.contains('\n') || !out.contains(marker)) {
            if (!process.waitForReadyRead(20000)) return false;
            out += process.readAllStandardOutput();
        }
        port = out.mid(out.indexOf(marker) + marker.size()).trimmed().toInt();
        QFile config(data.filePath("config.json"));
        if (!config.open(QIODevice::ReadOnly)) return false;
        key = nlohmann::json::parse(config.readAll().toStdString()).value("server_key", "");
        return port > 0 && !key.empty();
    }
    ~Server() {
        // The process is asked to end and given up to five seconds before the members are
        // destroyed, because the temporary folder it writes to is removed with them.
        process.terminate();
        process.waitForFinished(5000);
    }
};

// One start-up on the real clock; false when it did not reach the menu.
bool RunOnce(const Server& server, hokm::MemoryPrefs& prefs, StartupSequence::Timing& timing, double& wallMs) {
    // The services get throwaway prefs of their own. The client is given the caller's prefs
    // instead, which carry the account from run to run.
    AppServices services(std::make_unique<hokm::MemoryPrefs>());
    Init init(Init::Setup{});
    HokmClient::Setup setup;
    setup.settings.UseServer("127.0.0.1", server.port);
    setup.settings.serverKey = QString::fromStdString(server.key);
    setup.prefs = &prefs;
    setup.scheduler = &services.scheduler();
    setup.init = &init;
    // The identifier is the same in every run.
    setup.deviceIdentifier = [] { return std::string("startup-bench-device"); };
    bool menu = false;
    setup.loadScene = [&](const QString& scene) { menu = scene == "Menu"; };
    setup.quitApp = [] {};
    // Declared last because its setup points at services, init and menu; locals are destroyed in
    // reverse order, so the client goes first.
    HokmClient client(setup);
    services.frameDriver().StartRealTime();
    QElapsedTimer wall;
    wall.start();
    client.StartUp();
    while (!menu && wall.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Taken from nanoseconds to keep fractions of a millisecond. Building the services and the
    // client is not included, since the clock starts just before StartUp().
    wallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
    services.frameDriver().Stop();
    timing = client.startupTiming();
    return menu;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    GameAnimationDriver::InstallForApp();
    hokm::Log::SetSink({});
    // Without an argument there are 5 runs. Zero, a negative number or text that is not a number
    // becomes 1, so the medians have at least one value.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Server server;
    if (!server.Start()) {
        std::fprintf(stderr, "hokm-startup-bench: hokm-server did not start\n");
        return 1;
    }
    hokm::MemoryPrefs prefs;  // kept across runs: the first creates the account
    std::vector<double> totals, work;
    for (int i = 0; i < runs; ++i) {
        StartupSequence::Timing timing;
        double wallMs = 0;
        if (!RunOnce(server, prefs, timing, wallMs)) {
            std::fprintf(stderr, "hokm-startup-bench: run %d did not reach the menu\n", i + 1);
            return 1;
        }
        // With 2.35 s in total and 2.0 s waited, this gives 2350 and 2000 ms, leaving 350 ms of
        // work.
        const double totalMs = timing.totalSeconds * 1000, waitedMs = timing.waitedSeconds * 1000;
        std::printf("run %d%s: %.1f ms from the connection step to the menu (%.1f ms of waits, %.1f ms of work); "
                    "%.1f ms from StartUp()\n",
                    i + 1, i == 0 ? " (new account)" : "", totalMs, waitedMs, totalMs - waitedMs, wallMs);
        totals.push_back(totalMs);
        work.push_back(totalMs - waitedMs);
    }
    // Takes a copy, so sorting leaves the caller's run order alone. An even count gives the upper
    // middle value: for 4 runs, index 2, the third smallest.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("median of %d: %.1f ms total, %.1f ms without the 2000 ms of waits\n", runs, median(totals),
                median(work));
    return 0;
}
