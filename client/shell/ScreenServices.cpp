/*
 * Gathers the app-wide services into one plain struct and wraps the calls that screens make
 * through it. The wrappers check their pointer on each call, so a screen can report before a menu
 * is attached or without sound.
 */
#include "client/shell/ScreenServices.h"

#include <QDesktopServices>

#include "client/platform/AppServices.h"
#include "client/localization/LocalizationManager.h"
#include "client/platform/DesktopShare.h"
#include "client/server/HokmClient.h"
#include "client/shell/AdManager.h"
#include "client/shell/Init.h"
#include "client/shell/Menu.h"
#include "client/shell/SoundManager.h"

namespace hokm::client {

// Leaves menu and openUrl unset: MenuScreens::setMenu supplies the menu, and an empty openUrl
// means the desktop's browser.
ScreenServices ScreenServices::FromApp() {
    AppServices& app = AppServices::instance();
    ScreenServices s;
    s.scheduler = &app.scheduler();
    s.prefs = &app.prefs();
    s.sound = SoundManager::instance();
    s.client = HokmClient::instance();
    s.init = Init::instance();
    s.share = DesktopShare::instance();
    s.ads = AdManager::instance();
    // The page addresses come from the client's settings, so without a client they stay empty.
    if (s.client) {
        const ClientSettings& settings = s.client->settings();
        s.supportPage = settings.supportPage;
        s.socialPage = settings.socialPage;
        s.socialSiteBase = settings.socialSiteBase;
        s.appDownloadURL = settings.appDownloadURL;
    }
    return s;
}

void ScreenServices::ShowHideLoading(bool show) const {
    if (menu) menu->ShowHideLoading(show);
}

void ScreenServices::ShowMessage(const QString& message) const {
    // The menu uses one call to show and hide its message; this wrapper only shows.
    if (menu) menu->ShowHideMessage(true, message);
}

void ScreenServices::ShowNotif(const QString& message) const {
    if (menu) menu->ShowNotif(message);
}

void ScreenServices::PlayClickSfx() const {
    if (sound) sound->PlayClickSfx();
}

void ScreenServices::PlayOpenSfx() const {
    if (sound) sound->PlayOpenSfx();
}

void ScreenServices::PlayCloseSfx() const {
    if (sound) sound->PlayCloseSfx();
}

void ScreenServices::OpenUrl(const QUrl& url) const {
    const bool opened = openUrl ? openUrl(url) : QDesktopServices::openUrl(url);
    // From here on nothing opened: the address goes to the clipboard if there is a share service,
    // and the notice is shown through the menu either way.
    if (opened) return;
    if (share) share->CopyToClipboard(url.toString());
    ShowNotif(LocalizationManager::Text("menu.noBrowser"));
}

}  // namespace hokm::client
