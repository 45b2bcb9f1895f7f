#pragma once
// Builds the running app: the services (clock, preferences, sound), the
// asset check, the bundled fonts, the QML engine with the image providers
// and the C++ types, and the window (Main.qml) opened on the first scene.
// main.cpp uses it, and so do whole-app tests (manualClock, MemoryPrefs).

#include <QElapsedTimer>
#include <QObject>
#include <QQmlApplicationEngine>
#include <QStringList>
#include <memory>
#include <thread>

#include "client/shell/AppOptions.h"
#include "platform/Prefs.h"

class QQuickWindow;

namespace hokm {
class Prefs;
}

namespace hokm::client {

class AdManager;
class AnalyticsService;
class AppServices;
class AudioBackendProbe;
class PendingAudioPlayer;
class CardDesignLibrary;
class DesktopNotifications;
class DesktopShare;
class NotificationsManager;
class StandInAdNetwork;
class HokmClient;
class Init;
class RunStats;
class SceneLoader;

class AppBootstrap : public QObject {
    Q_OBJECT
public:
    // Null prefs: the user's QSettings store; null designs: the bundled card designs.
    explicit AppBootstrap(AppOptions options, std::unique_ptr<hokm::Prefs> prefs = nullptr,
                          std::shared_ptr<CardDesignLibrary> designs = nullptr, QObject* parent = nullptr);
    ~AppBootstrap() override;

    // Opens the window; false with the problems (named assets, QML errors) when it cannot.
    bool Start(QStringList* problems);
    // The audio check still runs (the players stay silent until it ends).
    bool checkingAudio() const;

    AppServices& services() { return *services_; }
    SceneLoader& scenes() { return *scenes_; }
    QQmlApplicationEngine& engine() { return *engine_; }
    QQuickWindow* window() const { return window_; }
    RunStats* stats() const { return stats_.get(); }
    Init& init() { return *init_; }
    HokmClient& client() { return *client_; }
    const AppOptions& options() const { return options_; }

    // When the process began, for the start-up figure (main starts it first).
    static QElapsedTimer& ProcessClock();

private:
    static void RegisterQmlTypes();
    // Makes the real players once a child process has shown that sound works.
    void StartAudioCheck();
    void LoadFonts();
    void PrintStats() const;
    void ApplyGameSettings();
    void AddImageProviders();
    void CreateStartupObjects();
    // The desktop's ad network, share sheet and notifications, and the
    // rewarded-video and reminder services over them.
    void CreatePlatformServices();

    AppOptions options_;
    std::unique_ptr<AppServices> services_;
    std::unique_ptr<SceneLoader> scenes_;
    std::shared_ptr<CardDesignLibrary> designs_;
    std::unique_ptr<RunStats> stats_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<Init> init_;
    std::unique_ptr<HokmClient> client_;
    std::unique_ptr<StandInAdNetwork> adNetwork_;
    std::unique_ptr<AdManager> ads_;
    std::unique_ptr<DesktopShare> share_;
    std::unique_ptr<DesktopNotifications> notifications_;
    std::unique_ptr<NotificationsManager> reminders_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QQuickWindow* window_ = nullptr;
    std::thread backgroundCheck_;
    std::unique_ptr<AudioBackendProbe> audioCheck_;
    PendingAudioPlayer* pendingMusic_ = nullptr;  // owned by the sound service
    PendingAudioPlayer* pendingSfx_ = nullptr;
};

}  // namespace hokm::client
