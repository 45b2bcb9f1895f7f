/*
 * Fills the table screen's service bundle from the app's single AppServices. The callbacks keep
 * pointers into it, so they may be called only while it lives.
 */
#include "client/table/TableServices.h"

#include "client/platform/AppServices.h"
#include "client/shell/Init.h"
#include "client/shell/SoundManager.h"
#include "platform/Log.h"

namespace hokm::client {

TableServices TableServices::FromApp() {
    AppServices& app = AppServices::instance();
    TableServices services;
    services.scheduler = &app.scheduler();
    services.prefs = &app.prefs();
    SoundManager* sound = &app.sound();
    services.gameSounds = sound;
    services.playBreakSfx = [sound] { sound->PlayBreakSfx(); };
    services.playWinLoseSfx = [sound](bool win) { sound->PlayWinLoseSfx(win); };
    services.designEvent = [](const QString& event) {
        Log::Info("design event " + event.toStdString());
        // Init is looked up at each event because it may not exist; the event is then only logged.
        if (Init* init = Init::instance()) init->NewDesignEvent(event.toStdString());
    };
    services.cardDesign = [&app] { return app.cardDesign(); };
    return services;
}

}  // namespace hokm::client
