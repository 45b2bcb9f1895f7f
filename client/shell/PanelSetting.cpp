/*
 * Shows the stored mute switches and carries out the settings buttons. The preferences are the
 * source of truth: each toggle goes through the sound service, then SetSoundBtns reads the stored
 * values back and signals only what changed. Account deletion takes two steps, a question and a
 * confirmation, before the coroutine starts.
 */
#include "client/shell/PanelSetting.h"

#include <QUrl>

#include "client/server/HokmClient.h"
#include "client/shell/ScreenServices.h"
#include "client/shell/SoundManager.h"
#include "platform/Prefs.h"
#include "platform/Scheduler.h"

namespace hokm::client {

// Holds a reference, not a copy, so a menu that MenuScreens sets later is seen here too; the
// services must stay alive while the panel uses them.
PanelSetting::PanelSetting(const ScreenServices& services, QObject* parent) : QObject(parent), s_(services) {}

// Without preferences, or with nothing stored, the switch counts as not muted.
bool PanelSetting::Muted(const char* key) const { return s_.prefs && s_.prefs->GetInt(key, 0) == 1; }

void PanelSetting::Open() {
    SetSoundBtns();
    SetShown(true);
    s_.PlayClickSfx();
}

void PanelSetting::Close() {
    // Drops a pending deletion question, so it is not still up at the next opening.
    SetConfirmDelete(false);
    SetShown(false);
    s_.PlayCloseSfx();
}

void PanelSetting::SetSoundBtns() {
    const bool music = !Muted(SoundManager::kMuteMusicKey);
    const bool sfx = !Muted(SoundManager::kMuteSfxKey);
    if (music != musicOn_) {
        musicOn_ = music;
        emit musicOnChanged();
    }
    if (sfx != sfxOn_) {
        sfxOn_ = sfx;
        emit sfxOnChanged();
    }
}

void PanelSetting::OnBTN_Music() {
    // Passes the opposite of the stored state: a stored 1 passes false, which unmutes.
    if (s_.sound) s_.sound->ToggleMuteMusic(!Muted(SoundManager::kMuteMusicKey));
    SetSoundBtns();
}

void PanelSetting::OnBTN_Sfx() {
    if (s_.sound) s_.sound->ToggleMuteSfx(!Muted(SoundManager::kMuteSfxKey));
    SetSoundBtns();
}

void PanelSetting::OnBtn_Support() { s_.OpenUrl(QUrl(s_.supportPage)); }

void PanelSetting::OnBtn_Insta() { s_.OpenUrl(QUrl(s_.socialPage)); }

void PanelSetting::OnBtn_DeleteAccount() { SetConfirmDelete(true); }

void PanelSetting::OnBTN_CancelDelete() { SetConfirmDelete(false); }

void PanelSetting::OnBTN_ConfirmDelete() {
    // Confirming clears the question first, so a second tap finds confirmDelete_ false and starts
    // no second deletion.
    if (!confirmDelete_ || !s_.client) return;
    SetConfirmDelete(false);
    s_.scheduler->Spawn(DeleteAccount(), lifetime_.Watch());
}

Task<> PanelSetting::DeleteAccount() {
    s_.ShowHideLoading(true);
    Task<> deletion = s_.client->DeleteAccount();
    co_await deletion;
    // Deleted, the app quits; a failure is only logged and the menu goes on.
    s_.ShowHideLoading(false);
}

void PanelSetting::SetShown(bool shown) {
    if (shown_ == shown) return;
    shown_ = shown;
    emit shownChanged();
}

void PanelSetting::SetConfirmDelete(bool shown) {
    if (confirmDelete_ == shown) return;
    confirmDelete_ = shown;
    emit confirmDeleteChanged();
}

}  // namespace hokm::client
