#pragma once
// The sound service: interface and game sounds on one effects player, the
// looping music on the music player, and the two mute switches (stored as
// "MuteMusic" / "MuteSfx", applied through the mixer's "MusicVolume" /
// "SFXVolume" in decibels). One instance for the whole run: a second one
// removes itself.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QUrl>
#include <memory>
#include <vector>

#include "client/platform/AudioMixer.h"
#include "rules/TableView.h"

class QJSEngine;
class QQmlEngine;

namespace hokm {
class Prefs;
}

namespace hokm::client {

class AudioPlayer;

class SoundManager : public QObject, public hokm::GameSounds {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool musicMuted READ musicMuted NOTIFY muteChanged)
    Q_PROPERTY(bool sfxMuted READ sfxMuted NOTIFY muteChanged)
public:
    static constexpr const char* kMuteMusicKey = "MuteMusic";
    static constexpr const char* kMuteSfxKey = "MuteSfx";
    static constexpr const char* kMusicVolume = "MusicVolume";
    static constexpr const char* kSfxVolume = "SFXVolume";

    SoundManager(hokm::Prefs& prefs, std::unique_ptr<AudioPlayer> musicSource,
                 std::unique_ptr<AudioPlayer> sfxSource, QObject* parent = nullptr);
    ~SoundManager() override;

    // The service, or null when none exists (callers then play nothing).
    static SoundManager* instance();
    // QML's singleton: the service of the run, kept by C++ (none without one).
    static SoundManager* create(QQmlEngine*, QJSEngine*);
    // A duplicate that removed itself (it is deleted on the next event loop pass).
    bool removed() const { return removed_; }

    // Applies the stored mute switches and starts the music loop.
    void Start();

    Q_INVOKABLE void PlaySfx(const QUrl& clip);
    Q_INVOKABLE void PlayOpenSfx();
    Q_INVOKABLE void PlayCloseSfx();
    Q_INVOKABLE void PlayClickSfx();
    Q_INVOKABLE void PlayBtnSfx();
    Q_INVOKABLE void PlayFooterBtnSfx();
    Q_INVOKABLE void PlayNotSfx();  // the refusal sound
    Q_INVOKABLE void PlayShuffleSfx() override;
    Q_INVOKABLE void PlayBreakSfx();
    Q_INVOKABLE void PlayTrickEndSfx() override;
    Q_INVOKABLE void PlayYourTurnSfx();
    Q_INVOKABLE void PlayStartGameSfx();
    Q_INVOKABLE void PlayCardSfx() override;
    Q_INVOKABLE void PlayWinLoseSfx(bool win);
    Q_INVOKABLE void ToggleMuteMusic(bool mute);
    Q_INVOKABLE void ToggleMuteSfx(bool mute);

    AudioPlayer& GetSFXAudioSource() { return *sfxSource; }
    AudioPlayer& GetMusicAudioSource() { return *musicSource; }
    AudioMixer& mixer() { return mixer_; }

    bool musicMuted() const;
    bool sfxMuted() const;

    // The clips; the bundled sound set unless replaced.
    QUrl panelOpenSfx, panelCloseSfx, clickSfx, btnSfx, footerBtnSfx, notSfx, winSfx, loseSfx,
        shuffleSfx, trickEndSfx, breakSfx, yourTurnSfx, startGameSfx, music;
    std::vector<QUrl> cardSfxs;

signals:
    void muteChanged();

private:
    void UseBundledClips();
    void ApplyStoredMutes();
    void SetMute(const char* key, const char* volumeParameter, bool mute);

    hokm::Prefs& prefs_;
    std::unique_ptr<AudioPlayer> musicSource;
    std::unique_ptr<AudioPlayer> sfxSource;
    AudioMixer mixer_;
    bool removed_ = false;
};

}  // namespace hokm::client
