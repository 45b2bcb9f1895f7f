#pragma once
// What the menu's account and settings screens reach outside themselves:
// the game clock, the preferences, the sound service, the game-server
// client, the start-up controller, the menu's shared panels, the share
// sheet, the rewarded-video service, the browser and the app's pages.
// FromApp() gathers the running app's; a test fills its own.

#include <QString>
#include <QUrl>
#include <functional>

namespace hokm {
class Prefs;
class Scheduler;
}  // namespace hokm

namespace hokm::client {

class AdManager;
class HokmClient;
class Init;
class Menu;
class ShareService;
class SoundManager;

struct ScreenServices {
    hokm::Scheduler* scheduler = nullptr;
    hokm::Prefs* prefs = nullptr;
    SoundManager* sound = nullptr;  // none: no sound
    HokmClient* client = nullptr;
    Init* init = nullptr;
    Menu* menu = nullptr;  // the loading, message and notice panels
    ShareService* share = nullptr;
    AdManager* ads = nullptr;
    std::function<bool(const QUrl&)> openUrl;  // none: the desktop's browser; false: not opened
    QString supportPage;
    QString socialPage;
    QString socialSiteBase;
    QString appDownloadURL;

    static ScreenServices FromApp();

    // The menu's panels and the sound, each doing nothing when absent.
    void ShowHideLoading(bool show) const;
    void ShowMessage(const QString& message) const;
    void ShowNotif(const QString& message) const;
    void PlayClickSfx() const;
    void PlayOpenSfx() const;
    void PlayCloseSfx() const;
    // In the browser; where none opens, the address is copied and a notice says so.
    void OpenUrl(const QUrl& url) const;
};

}  // namespace hokm::client
