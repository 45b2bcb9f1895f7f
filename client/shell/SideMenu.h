#pragma once
// The table screen's side menu, opened from its button: the music mute
// switch (its picture follows the stored "MuteMusic") and the way out of
// the game behind a confirmation. Leaving an online game first resigns it
// on the server. The screen shows it as a HokmPlace popup, which closes it
// after ten seconds.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm {
class Prefs;
class Scheduler;
}  // namespace hokm

namespace hokm::client {

class SoundManager;

class SideMenu : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool muted READ muted NOTIFY mutedChanged)
    Q_PROPERTY(bool confirmShown READ confirmShown NOTIFY confirmShownChanged)
    Q_PROPERTY(bool leaving READ leaving NOTIFY leavingChanged)
    Q_PROPERTY(bool online READ online CONSTANT)

public:
    struct Services {
        hokm::Scheduler* scheduler = nullptr;
        hokm::Prefs* prefs = nullptr;
        SoundManager* sound = nullptr;  // none: no sound, the mute switch only stores
        // Resigns the running online game on the server.
        std::function<Task<>()> resign;
        // Whether the game on the table is online.
        std::function<bool()> online;
    };

    // From QML: the app's services.
    explicit SideMenu(QObject* parent = nullptr);
    SideMenu(Services services, QObject* parent = nullptr);
    ~SideMenu() override;

    // Each opening shows the picture of the stored music switch.
    Q_INVOKABLE void OnBTN_Open();
    Q_INVOKABLE void On_MuteBtn();
    Q_INVOKABLE void On_ExitBtn();
    Q_INVOKABLE void OnBTN_CancelExit();
    Q_INVOKABLE void OnBTN_ConfirmExit();
    Q_INVOKABLE void OnBTN_Close();

    bool muted() const { return muted_; }
    bool confirmShown() const { return confirmShown_; }
    bool leaving() const { return leaving_; }
    bool online() const { return services_.online && services_.online(); }

signals:
    void mutedChanged();
    void confirmShownChanged();
    void leavingChanged();
    // The game is left: leave the match and load the menu.
    void exitConfirmed();

private:
    Task<> Exit();
    void RefreshMutePicture();
    void SetConfirmShown(bool shown);

    Services services_;
    hokm::Lifetime lifetime_;
    bool muted_ = false;
    bool confirmShown_ = false;
    bool leaving_ = false;
};

}  // namespace hokm::client
