/*
 * Assembles the client in two stages. The constructor builds the services, the scene loader, the
 * statistics, Init, the server client and the desktop services, so they can be reached before a
 * window exists. Start then checks the assets, sets up fonts, settings and QML, opens the window
 * and only afterwards sets sound, ads, reminders and the connection going. Many of these objects
 * hold plain references or pointers to one another, so the order of building and the order of
 * teardown in the destructor both matter.
 */
#include "client/shell/AppBootstrap.h"

#include <cstdio>

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QQmlEngine>
#include <QQuickWindow>

#include "client/localization/LocalizationManager.h"
#include "client/platform/AppServices.h"
#include "client/platform/AssetCheck.h"
#include "client/platform/AudioBackendProbe.h"
#include "client/platform/AvatarImageProvider.h"
#include "client/platform/BundledAssets.h"
#include "client/platform/CardDesignLibrary.h"
#include "client/platform/CardImageProvider.h"
#include "client/platform/DBusNotificationBus.h"
#include "client/platform/DesktopNotifications.h"
#include "client/platform/DesktopShare.h"
#include "client/platform/FrameDriver.h"
#include "client/platform/GameAnimationDriver.h"
#include "client/platform/HokmImageProvider.h"
#include "client/platform/JsonLinesAnalytics.h"
#include "client/platform/PendingAudioPlayer.h"
#include "client/platform/QSettingsPrefs.h"
#include "client/platform/QtMusicPlayer.h"
#include "client/platform/QtSfxPlayer.h"
#include "client/platform/StandInAdNetwork.h"
#include "client/platform/SuitSymbol.h"
#include "client/shell/GraphicsCheck.h"
#include "client/shell/LaunchOptions.h"
#include "client/shell/PanelOffline.h"
#include "client/shell/RunStats.h"
#include "client/shell/SceneLoader.h"
#include "client/shell/SoundManager.h"
#include "platform/Log.h"
#include "client/server/ClientSettings.h"
#include "client/server/HokmClient.h"
#include "client/shell/AdManager.h"
#include "client/shell/Init.h"
#include "client/shell/NotificationsManager.h"

// Declared at global scope, since inside hokm::client the same line would name a different
// function and fail to link.
void qml_register_types_Hokm();

namespace hokm::client {
namespace {


// The spade of the hokm symbols on a felt-green tile.
QIcon AppIcon() {
    QImage tile(256, 256, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#155e45"));
    painter.drawRoundedRect(QRectF(8, 8, 240, 240), 48, 48);
    SuitSymbol::Paint(painter, hokm::Suit::Spades, QRectF(48, 40, 160, 176));
    // The painter must let go of the image before it is converted to a pixmap.
    painter.end();
    return QIcon(QPixmap::fromImage(tile));
}


}  // namespace

// The first call starts the clock and later calls return the same running one, so the start-up
// figure counts from whoever asked first.
QElapsedTimer& AppBootstrap::ProcessClock() {
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock;
}

AppBootstrap::AppBootstrap(AppOptions options, std::unique_ptr<hokm::Prefs> prefs,
                           std::shared_ptr<CardDesignLibrary> designs, QObject* parent)
    : QObject(parent), options_(options), designs_(std::move(designs)) {
    ProcessClock();
    GameAnimationDriver::InstallForApp();
    if (!prefs) prefs = QSettingsPrefs::ForUser();
    // With sound off both stay null, and that is what AppServices receives.
    std::unique_ptr<AudioPlayer> music, sfx;
    if (options_.sound) {
        auto pendingMusic = std::make_unique<PendingAudioPlayer>();
        auto pendingSfx = std::make_unique<PendingAudioPlayer>();
        // The plain pointers are taken before ownership moves on to the services; StartAudioCheck
        // needs them later to attach the real players.
        pendingMusic_ = pendingMusic.get();
        pendingSfx_ = pendingSfx.get();
        music = std::move(pendingMusic);
        sfx = std::move(pendingSfx);
    }
    services_ = std::make_unique<AppServices>(std::move(prefs), std::move(music), std::move(sfx));
    if (options_.sound) StartAudioCheck();
    scenes_ = std::make_unique<SceneLoader>(nullptr);
    if (!designs_) designs_ = std::make_shared<CardDesignLibrary>();
    stats_ = std::make_unique<RunStats>(ProcessClock(), services_->frameDriver());
    // Connected before Start loads the first scene, so the statistics hear of that one too.
    connect(scenes_.get(), &SceneLoader::sceneChanged, stats_.get(),
            [this] { stats_->SceneShown(scenes_->currentScene()); });
    // This must come first: CreatePlatformServices reads its ad identifiers from the settings held
    // by client_.
    CreateStartupObjects();
    CreatePlatformServices();
    if (options_.stats) {
        connect(scenes_.get(), &SceneLoader::sceneLeft, this, [this](const QString& left) {
            if (left == QLatin1String("GameOnline")) PrintStats();
        });
    }
}

// Runs the check in a child process and returns at once. If sound proves unusable, the pending
// players simply never get a real player attached, and the app carries on.
void AppBootstrap::StartAudioCheck() {
    audioCheck_ = std::make_unique<AudioBackendProbe>();
    connect(audioCheck_.get(), &AudioBackendProbe::finished, this, [this](bool usable, const QString& reason) {
        if (!usable) {
            hokm::Log::Warning("sound is off: " + reason.toStdString());
            return;
        }
        pendingMusic_->Attach(std::make_unique<QtMusicPlayer>());
        pendingSfx_->Attach(std::make_unique<QtSfxPlayer>());
    });
    // By default the child is this same executable; a test whose own program cannot do the check
    // names another one.
    const QString program =
        options_.audioCheckProgram.isEmpty() ? QCoreApplication::applicationFilePath() : options_.audioCheckProgram;
    audioCheck_->Start(program);
}

AppBootstrap::~AppBootstrap() {
    // Destroying a std::thread that is still joinable ends the process, so shutdown waits here for
    // the design check to finish.
    if (backgroundCheck_.joinable()) backgroundCheck_.join();
    // Printed while the frame driver and the other services behind the figures still exist.
    if (options_.stats) PrintStats();
    services_->frameDriver().Stop();
    engine_.reset();  // the screens go before the services they use
    // From here each user goes before what it refers to: reminders before notifications, ads
    // before their network, the client before Init. The services, scenes and analytics are members
    // declared earlier, so they outlive all of these.
    reminders_.reset();
    notifications_.reset();
    share_.reset();
    ads_.reset();
    adNetwork_.reset();
    client_.reset();
    init_.reset();
}

// Loads the settings file, lays the command-line options over it and builds Init and the client
// from the result. Problems in the file are logged and do not stop the start.
void AppBootstrap::CreateStartupObjects() {
    QString problems;
    ClientSettings settings = ClientSettings::Load(ClientSettings::DefaultPath(), &problems);
    if (!problems.isEmpty()) hokm::Log::Error("client settings: " + problems.toStdString());
    // The port counts only together with a host; without one the file's address stays whole.
    if (!options_.serverHost.isEmpty()) settings.UseServer(options_.serverHost, options_.serverPort);
    if (!options_.serverKey.isEmpty()) settings.serverKey = options_.serverKey;
    // An offline run has no server: the menu shows its offline state.
    if (options_.offline) settings.isOffline = true;
    analytics_ = std::make_unique<JsonLinesAnalytics>(JsonLinesAnalytics::DefaultPath());
    Init::Setup initSetup;
    initSetup.buildVersion = settings.buildVersion;
    initSetup.market = static_cast<Init::MARKET>(settings.market);
    initSetup.bazaarPage = settings.bazaarPage;
    initSetup.myketPage = settings.myketPage;
    initSetup.analytics = analytics_.get();
    // Built before the client, which keeps a plain pointer to it.
    init_ = std::make_unique<Init>(std::move(initSetup));
    HokmClient::Setup clientSetup;
    clientSetup.settings = settings;
    clientSetup.prefs = &services_->prefs();
    clientSetup.scheduler = &services_->scheduler();
    clientSetup.init = init_.get();
    // The scene loader is looked up at each call and is destroyed after the client, so the pointer
    // holds for the client's whole life.
    clientSetup.loadScene = [this](const QString& scene) { scenes_->LoadScene(scene); };
    clientSetup.currentScene = [this] { return scenes_->currentScene(); };
    client_ = std::make_unique<HokmClient>(std::move(clientSetup));
    // With the client as receiver, Qt drops the connection when the client is destroyed.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, client_.get(),
            &HokmClient::OnApplicationQuit);
}

void AppBootstrap::CreatePlatformServices() {
    hokm::Scheduler& scheduler = services_->scheduler();
    const ClientSettings& settings = client_->settings();
    adNetwork_ = std::make_unique<StandInAdNetwork>(scheduler);
    ads_ = std::make_unique<AdManager>(*adNetwork_, settings.adAppId, settings.adPlacementId);
    share_ = std::make_unique<DesktopShare>(scheduler);
    notifications_ = std::make_unique<DesktopNotifications>(
        std::make_unique<DBusNotificationBus>(QStringLiteral("Hokm")), DesktopNotifications::DefaultPath());
    reminders_ = std::make_unique<NotificationsManager>(scheduler, *notifications_);
}

// The caller must pass a list; it is overwritten at once. A false result can come before the
// engine or the window exists, so engine() may be used only after the assets have passed.
bool AppBootstrap::Start(QStringList* problems) {
    const int design = services_->cardDesign();
    *problems = AssetCheck(*designs_).RunForStart(design);
    if (!problems->isEmpty()) return false;
    LoadFonts();
    QGuiApplication::setWindowIcon(AppIcon());
    ApplyGameSettings();
    RegisterQmlTypes();

    engine_ = std::make_unique<QQmlApplicationEngine>();
    // Added before Main.qml loads, because its first images may already ask for them.
    AddImageProviders();
    // Errors while the window loads are start-up problems; later ones only go to the log.
    auto collect = QObject::connect(engine_.get(), &QQmlApplicationEngine::warnings, this,
                                    [problems](const QList<QQmlError>& errors) {
                                        for (const QQmlError& e : errors) *problems << e.toString();
                                    });
    // Chosen before the window loads, so it opens directly on this scene; an offline run skips the
    // loading screen.
    scenes_->LoadScene(options_.offline ? "GameOnline" : "Loading");
    engine_->load(QUrl(QStringLiteral("qrc:/qt/qml/Hokm/Main.qml")));
    // The handler writes through the caller's pointer, which need not outlive this call.
    QObject::disconnect(collect);
    // A root object that is not a window gives null too, and is reported like a failed load.
    window_ = engine_->rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    if (!window_) {
        if (problems->isEmpty()) *problems << "the main window did not open";
        return false;
    }
    // Once a window is open, warnings gathered on the way no longer count as failure, so success
    // always leaves the list empty.
    problems->clear();
    stats_->Watch(*window_);
    services_->sound().Start();
    ads_->Start();
    reminders_->Start();
    if (!options_.offline) client_->StartUp();
    // The designs not in use are checked off the main thread; a problem is
    // logged by name and shows again if that design is chosen.
    backgroundCheck_ = AssetCheck::CheckOtherDesignsInBackground(design, [](const QStringList& found) {
        for (const QString& problem : found) hokm::Log::Error(problem.toStdString());
    });
    // Under a manual clock the frame driver is neither tied to the window nor started, which
    // leaves the test in charge of time.
    if (!options_.manualClock) {
        GraphicsCheck::Watch(*window_);
        services_->frameDriver().FollowWindow(*window_);
        services_->frameDriver().StartRealTime();
    }
    return true;
}

bool AppBootstrap::checkingAudio() const { return audioCheck_ && audioCheck_->running(); }

void AppBootstrap::PrintStats() const {
    std::printf("%s\n", qPrintable(stats_->Report()));
    // Output to a pipe or file is buffered in blocks; flushing brings the report out at once.
    std::fflush(stdout);
}

void AppBootstrap::LoadFonts() {
    for (const QString& path : BundledAssets::FontPaths()) QFontDatabase::addApplicationFont(path);
    QFont font(BundledAssets::AppFontFamily());
    font.setFamilies({BundledAssets::AppFontFamily(), QStringLiteral("Noto Sans")});
    // Texts without a localizer draw in the language's font too.
    if (const LanguageProperties* language = LocalizationManager::Language(LocalizationManager::CurrentLanguageIndex())) {
        // This replaces the whole list, Noto Sans included; a language without families of its own
        // keeps the default pair.
        if (!language->FontAsset.families().isEmpty()) font.setFamilies(language->FontAsset.families());
    }
    font.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(font);
}

// These values are static and outlive a bootstrap, so each start sets them all again. Otherwise a
// second app in the same test process would inherit, for example, playOnlineStarted from the
// first.
void AppBootstrap::ApplyGameSettings() {
    Init::isOnline = false;
    Init::table = 0;
    Init::roundCount = options_.rounds;
    LaunchOptions::playOnlineStake = options_.playOnline;
    LaunchOptions::autoplay = options_.autoplay;
    LaunchOptions::playOnlineStarted = false;
    // A level from the command line wins; the stored one is read only as the fallback and is not
    // changed here.
    Init::botLevel = options_.level.value_or(PanelOffline::StoredLevel(&services_->prefs()));
}

void AppBootstrap::AddImageProviders() {
    // The engine takes ownership of each provider, so none is deleted here. The card provider
    // shares the design library with this object.
    engine_->addImageProvider("cards", new CardImageProvider(designs_));
    engine_->addImageProvider("hokm", new HokmImageProvider());
    engine_->addImageProvider("avatars", new AvatarImageProvider());
}

// The static makes registration happen once per process, however many bootstraps are started.
void AppBootstrap::RegisterQmlTypes() {
    // The module's generated registration lives in this static library, where
    // nothing else would pull it into the program.
    static const bool registered = [] {
        qml_register_types_Hokm();
        return true;
    }();
    (void)registered;
}

}  // namespace hokm::client
