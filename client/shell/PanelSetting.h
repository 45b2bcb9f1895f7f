#pragma once
// The settings panel: the music and effects switches of the sound service,
// the support and social-media pages, and account deletion (asked once
// more before the account goes: the server deletes it, the preferences are
// cleared and the app quits).

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm::client {

struct ScreenServices;

class PanelSetting : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the settings panel is MenuScreens.settings")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    // The switches' pictures: on unless the stored switch is 1.
    Q_PROPERTY(bool musicOn READ musicOn NOTIFY musicOnChanged)
    Q_PROPERTY(bool sfxOn READ sfxOn NOTIFY sfxOnChanged)
    Q_PROPERTY(bool confirmDelete READ confirmDelete NOTIFY confirmDeleteChanged)
public:
    explicit PanelSetting(const ScreenServices& services, QObject* parent = nullptr);

    // Each opening: the switches as stored, and the click sound.
    Q_INVOKABLE void Open();
    Q_INVOKABLE void Close();
    Q_INVOKABLE void SetSoundBtns();
    Q_INVOKABLE void OnBTN_Music();
    Q_INVOKABLE void OnBTN_Sfx();
    Q_INVOKABLE void OnBtn_Support();
    Q_INVOKABLE void OnBtn_Insta();
    // Asks whether to delete the account; OnBTN_ConfirmDelete deletes it.
    Q_INVOKABLE void OnBtn_DeleteAccount();
    Q_INVOKABLE void OnBTN_ConfirmDelete();
    Q_INVOKABLE void OnBTN_CancelDelete();

    bool shown() const { return shown_; }
    bool musicOn() const { return musicOn_; }
    bool sfxOn() const { return sfxOn_; }
    bool confirmDelete() const { return confirmDelete_; }

signals:
    void shownChanged();
    void musicOnChanged();
    void sfxOnChanged();
    void confirmDeleteChanged();

private:
    bool Muted(const char* key) const;
    void SetShown(bool shown);
    void SetConfirmDelete(bool shown);
    Task<> DeleteAccount();

    const ScreenServices& s_;
    hokm::Lifetime lifetime_;
    bool shown_ = false;
    bool musicOn_ = true;
    bool sfxOn_ = true;
    bool confirmDelete_ = false;
};

}  // namespace hokm::client
