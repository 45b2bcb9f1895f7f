/*
 * Builds the four table screens from one set of services and ties them to the menu and the
 * matchmaking screen. Messages and loading go through callbacks that look up menu_ at the moment
 * of the call, so the screens can exist before a menu is set, and reports made until then are
 * dropped. A table handed to openLobby reaches OpenLobby, which closes the other screens and opens
 * the lobby.
 */
#include "client/tables/TableScreens.h"

#include "client/localization/LocalizationManager.h"
#include "client/platform/AppServices.h"
#include "client/server/HokmClient.h"
#include "client/shell/SoundManager.h"
#include "client/tables/TableService.h"

namespace hokm::client {

namespace {

// The panels and openLobby stay unset here; WithMenu adds them for each screen.
TablePanelServices FromApp() {
    TablePanelServices s;
    AppServices& app = AppServices::instance();
    s.scheduler = &app.scheduler();
    s.client = HokmClient::instance();
    s.sound = SoundManager::instance();
    // Checked at each call, since the function may be called when the app's services no longer
    // exist.
    s.cardDesign = [] { return AppServices::exists() ? AppServices::instance().cardDesign() : 0; };
    return s;
}

}  // namespace

TableScreens::TableScreens(QObject* parent) : TableScreens(FromApp(), parent) {}

// The callbacks capture this during construction, which works because menu_ and matchmaking_ are
// declared before the screens and are already null. The empty first hook makes the lobby use the
// system clipboard.
TableScreens::TableScreens(TablePanelServices services, QObject* parent)
    : QObject(parent),
      browser_(new Tables(WithMenu(services), this)),
      createPanel_(new PanelTableCreate(WithMenu(services), this)),
      privateJoin_(new PrivateTable(WithMenu(services), this)),
      lobby_(new TableLobby(WithMenu(services),
                            TableLobby::Hooks{{},
                                              [this](const QString& toast) {
                                                  if (menu_) menu_->ShowNotif(toast);
                                              },
                                              [this](const QStringList& ids) {
                                                  if (matchmaking_) matchmaking_->SetTablePlayers(ids);
                                              }},
                            this)) {
    if (HokmClient* client = services.client) {
        // JoinChecked stays silent when its call throws, so the player gets the message from here.
        connect(&client->tables(), &TableService::joinCallFailed, this, [this] {
            if (!menu_) return;
            menu_->ShowHideLoading(false);
            menu_->ShowHideMessage(true, LocalizationManager::Text("tables.tryAgain"));
        });
    }
}

// The screens are children of this object and are deleted only in the QObject destructor, so the
// lobby still exists at this point.
TableScreens::~TableScreens() { lobby_->LeaveOnQuit(); }

// Works on its own copy, so every screen gets separate services. The callbacks hold this and are
// valid only as long as this object lives.
TablePanelServices TableScreens::WithMenu(TablePanelServices services) {
    services.panels = MenuPanels{[this](bool show) {
                                     if (menu_) menu_->ShowHideLoading(show);
                                 },
                                 [this](const QString& message) {
                                     if (menu_) menu_->ShowHideMessage(true, message);
                                 }};
    services.openLobby = [this](const TableData& table) { OpenLobby(table); };
    return services;
}

// Whichever screen the table came from, all three are closed before the lobby shows.
void TableScreens::OpenLobby(const TableData& table) {
    browser_->Hide();  // its refreshes close the tables the player hosts
    privateJoin_->Hide();
    createPanel_->Close();
    lobby_->Open(table);
}

// The menu is only referred to, not owned; null is accepted and silences the reports.
void TableScreens::setMenu(Menu* menu) {
    if (menu_ == menu) return;
    menu_ = menu;
    emit menuChanged();
}

void TableScreens::setMatchmaking(MatchmakingPanel* panel) {
    if (matchmaking_ == panel) return;
    matchmaking_ = panel;
    emit matchmakingChanged();
}

}  // namespace hokm::client
