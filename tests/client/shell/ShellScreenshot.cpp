// Saves a picture of the app's screens, drawn offscreen on the manual clock:
//   hokm-shell-screenshot <out.png> <what> [HOST:PORT KEY]
// what: loading (mid start-up), menu, page0 .. page4 (a footer page), stakes
// (the stake selector), offline (the offline options), message (the coin
// refusal), levelup, grow (coins and diamonds flying into the header),
// reward (the daily-reward panel), wheel (the lucky wheel mid-spin), ad (the
// rewarded video), profile, stats (its second tab), edit, avatars, cards,
// phone, invite (the invitation panel), share (its share window), settings,
// tables (the table browser), create (the creation panel), private (the
// private join), lobby (a new table's lobby; needs a server), maintenance (the start-up's final panel; the server
// must answer forceVer 9999) or table. With a server the app starts against
// it as a player's would; without one it is an offline run. Under a display
// (xvfb-run -a) it draws there, else offscreen. HOKM_LANGUAGE=0 (English) or
// 1 (Persian, the first start's) picks the stored language.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "client/platform/AppServices.h"
#include "client/platform/Completion.h"
#include "AppFrames.h"
#include "client/platform/FrameDriver.h"
#include "client/server/ClientSettings.h"
#include "client/shell/AppBootstrap.h"
#include "client/shell/Init.h"
#include "client/shell/LevelUpPanel.h"
#include "client/shell/Menu.h"
#include "client/shell/MenuFooter.h"
#include "client/shell/MenuHeader.h"
#include "client/shell/MenuScreens.h"
#include "client/shell/SceneLoader.h"
#include "client/tables/PanelTableCreate.h"
#include "client/tables/PrivateTable.h"
#include "client/tables/TableScreens.h"
#include "client/tables/Tables.h"
#include "platform/MemoryPrefs.h"

namespace {

using namespace hokm::client;
using namespace hokm::client::testing;

MenuScreens* ScreensOf(AppBootstrap& app) {
    for (QObject* root : app.engine().rootObjects()) {
        if (auto* screens = root->findChild<MenuScreens*>()) return screens;
    }
    return nullptr;
}

// Opens a custom-table screen; the time it needs to settle.
double ShowTableScreen(AppBootstrap& app, const QString& what) {
    TableScreens* tables = nullptr;
    for (QObject* root : app.engine().rootObjects())
        if (!tables) tables = root->findChild<TableScreens*>();
    if (!tables) return 0;
    if (what == "tables") tables->browser()->Show();
    if (what == "create" || what == "lobby") tables->createPanel()->Open(true);
    if (what == "private") tables->privateJoin()->Show();
    if (what == "lobby") {
        tables->createPanel()->OnBTN_CreateTable();
        return 2;
    }
    return what == "tables" ? 1.5 : 0;
}

// Opens an account screen; the time it needs to settle.
double ShowAccountScreen(AppBootstrap& app, Menu& menu, MenuScreens& screens, const QString& what) {
    if (what == "reward") screens.dailyRewardBtn()->OnBTN_OpenPanel();
    if (what == "wheel") {
        screens.luckyWheel()->Open();
        screens.luckyWheel()->Rewarded();
        return 1.1;  // mid-spin
    }
    if (what == "ad") {
        screens.luckyWheel()->Open();
        Run(app, 1);  // the first video is prepared
        screens.luckyWheel()->SpinWheel();
        return 2.5;
    }
    if (what == "profile" || what == "stats" || what == "edit" || what == "avatars") {
        menu.footer()->OnClickFooterBtn(MenuScreens::kProfilePage);
        Run(app, 0.6);
        if (what == "stats") screens.profile()->OnBTN_SelectTab(1);
        if (what == "edit" || what == "avatars") screens.profile()->OnBTN_ChaneName();
        if (what == "avatars") screens.profile()->OnBTN_OpenAvatars();
    }
    if (what == "cards") screens.cardSelect()->Open();
    if (what == "phone") screens.phoneVerify()->Open();
    if (what == "invite" || what == "share") screens.referralShare()->Open();
    if (what == "share") screens.referralShare()->OnBTN_ShareClicked();
    if (what == "settings") screens.settings()->Open();
    if (what == "shop") menu.footer()->OnClickFooterBtn(1);
    return 0.6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: hokm-shell-screenshot <out.png> <what> [HOST:PORT KEY]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qtApp(argc, argv);
    const QString what = argv[2];
    AppOptions options;
    options.manualClock = true;
    options.sound = false;
    const bool online = argc > 4;
    if (online) {
        QString error;
        if (!ClientSettings::ParseServerAddress(argv[3], &options.serverHost, &options.serverPort, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
        options.serverKey = argv[4];
    } else {
        options.offline = true;
    }
    auto prefs = std::make_unique<hokm::MemoryPrefs>();
    if (qEnvironmentVariableIsSet("HOKM_LANGUAGE")) prefs->SetInt("Language", qEnvironmentVariableIntValue("HOKM_LANGUAGE"));
    AppBootstrap app(options, std::move(prefs));
    QStringList problems;
    if (!app.Start(&problems)) {
        std::fprintf(stderr, "%s\n", qPrintable(problems.join('\n')));
        return 1;
    }

    if (what == "loading") {
        RunUntil(app, [] { return Init::instance()->loadingValue() >= 0.7; }, 10);
    } else if (what == "maintenance") {
        RunUntil(app, [] { return Init::instance()->serverUpdatePanelVisible(); });
        Run(app, 0.5);
    } else if (what == "table") {
        app.scenes().LoadScene("GameOnline");
        Run(app, 3);
    } else {
        if (online) {
            RunUntil(app, [&] { return app.scenes().currentScene() == "Menu"; });
        } else {
            app.scenes().LoadScene("Menu");
        }
        Menu* menu = nullptr;
        RunUntil(app, [&] { return (menu = MenuOf(app)) && (menu->opened() || menu->offlineBlock()); });
        Run(app, 2.5);  // the balances land
        if (!menu) {
            std::fprintf(stderr, "the menu did not open\n");
            return 1;
        }
        if (!online) menu->ShowHideMessage(false);
        if (what.startsWith("page")) menu->footer()->OnClickFooterBtn(what.mid(4).toInt());
        if (what == "stakes") menu->OnOnlineBtn();
        if (what == "offline") menu->OnOfflineBtn();
        if (what == "message") menu->HasCoin(1000000);
        if (what == "levelup") menu->header()->levelUpPanel()->Show(Init::myLevel + 1);
        if (what == "grow") {
            Wallet richer = menu->myWallet();
            richer.coins += 250;
            richer.bors += 7;
            menu->WalletUpdated(richer);
        }
        double settle = what == "grow" ? 0.9 : 0.6;
        if (MenuScreens* screens = ScreensOf(app)) settle = std::max(settle, ShowAccountScreen(app, *menu, *screens, what));
        settle = std::max(settle, ShowTableScreen(app, what));
        Run(app, settle);
    }
    QImage image = app.window()->grabWindow();
    if (image.isNull() || !image.save(argv[1])) {
        std::fprintf(stderr, "could not save %s\n", argv[1]);
        return 1;
    }
    return 0;
}
