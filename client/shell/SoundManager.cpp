/*
 * Routes sound requests to two audio players and keeps their volumes in step with the stored mute
 * switches. Construction fills in the clip URLs, binds each player to its mixer parameter and
 * applies the stored mutes; Start then preloads the effects and begins the music. The named effect
 * methods pass their clip to PlaySfx. Mute state is not cached here: the getters read the
 * preferences, so a toggle stores its value first, then sets the mixer and emits muteChanged.
 */
#include "client/shell/SoundManager.h"

#include <QJSEngine>

#include "client/platform/AudioPlayer.h"
#include "client/platform/BundledAssets.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"

namespace hokm::client {
namespace {

SoundManager* current = nullptr;

}  // namespace

SoundManager::SoundManager(hokm::Prefs& prefs, std::unique_ptr<AudioPlayer> music,
                           std::unique_ptr<AudioPlayer> sfx, QObject* parent)
    : QObject(parent), prefs_(prefs), musicSource(std::move(music)), sfxSource(std::move(sfx)) {
    // A second instance returns before any clip is set or player bound. It lives until its
    // deferred deletion, so Start, PlaySfx and SetMute check removed_ to keep it from playing or
    // storing anything.
    if (current) {
        removed_ = true;
        deleteLater();
        return;
    }
    current = this;
    UseBundledClips();
    mixer_.Bind(kMusicVolume, *musicSource);
    mixer_.Bind(kSfxVolume, *sfxSource);
    musicSource->SetLooping(true);
    ApplyStoredMutes();
}

SoundManager::~SoundManager() {
    // Only the registered instance clears the pointer; a duplicate being destroyed must leave the
    // running service reachable.
    if (current == this) current = nullptr;
}

SoundManager* SoundManager::instance() { return current; }

SoundManager* SoundManager::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine would take ownership of the object returned here and delete it
    // along with itself.
    if (current) QJSEngine::setObjectOwnership(current, QJSEngine::CppOwnership);
    return current;
}

void SoundManager::UseBundledClips() {
    panelOpenSfx = BundledAssets::SoundUrl("panel_open");
    panelCloseSfx = BundledAssets::SoundUrl("panel_close");
    clickSfx = BundledAssets::SoundUrl("click");
    btnSfx = BundledAssets::SoundUrl("button");
    footerBtnSfx = BundledAssets::SoundUrl("footer_button");
    notSfx = BundledAssets::SoundUrl("refuse");
    winSfx = BundledAssets::SoundUrl("win");
    loseSfx = BundledAssets::SoundUrl("lose");
    shuffleSfx = BundledAssets::SoundUrl("shuffle");
    trickEndSfx = BundledAssets::SoundUrl("trick_end");
    breakSfx = BundledAssets::SoundUrl("break");
    yourTurnSfx = BundledAssets::SoundUrl("your_turn");
    startGameSfx = BundledAssets::SoundUrl("start_game");
    music = BundledAssets::SoundUrl("music_loop");
    cardSfxs.clear();
    for (const char* name : {"card_1", "card_2", "card_3", "card_4"})
        cardSfxs.push_back(BundledAssets::SoundUrl(name));
}

void SoundManager::Start() {
    if (removed_) return;
    ApplyStoredMutes();
    for (const QUrl& clip : {panelOpenSfx, panelCloseSfx, clickSfx, btnSfx, footerBtnSfx, notSfx, winSfx, loseSfx,
                             shuffleSfx, trickEndSfx, breakSfx, yourTurnSfx, startGameSfx})
        sfxSource->Preload(clip);
    for (const QUrl& clip : cardSfxs) sfxSource->Preload(clip);
    if (!music.isEmpty()) musicSource->Play(music);
}

void SoundManager::ApplyStoredMutes() {
    // Silence is a mixer level, not a stopped player: a muted loop keeps running, and unmuting
    // returns it to 0 dB, which is unchanged gain.
    mixer_.SetFloat(kSfxVolume, sfxMuted() ? AudioMixer::kSilentDb : 0.0f);
    mixer_.SetFloat(kMusicVolume, musicMuted() ? AudioMixer::kSilentDb : 0.0f);
    emit muteChanged();
}

void SoundManager::PlaySfx(const QUrl& clip) {
    if (removed_ || clip.isEmpty()) return;
    sfxSource->Play(clip);
}

void SoundManager::PlayOpenSfx() { PlaySfx(panelOpenSfx); }
void SoundManager::PlayCloseSfx() { PlaySfx(panelCloseSfx); }
void SoundManager::PlayClickSfx() { PlaySfx(clickSfx); }
void SoundManager::PlayBtnSfx() { PlaySfx(btnSfx); }
void SoundManager::PlayFooterBtnSfx() { PlaySfx(footerBtnSfx); }
void SoundManager::PlayNotSfx() { PlaySfx(notSfx); }
void SoundManager::PlayShuffleSfx() { PlaySfx(shuffleSfx); }
void SoundManager::PlayBreakSfx() { PlaySfx(breakSfx); }
void SoundManager::PlayTrickEndSfx() { PlaySfx(trickEndSfx); }
void SoundManager::PlayYourTurnSfx() { PlaySfx(yourTurnSfx); }
void SoundManager::PlayStartGameSfx() { PlaySfx(startGameSfx); }

void SoundManager::PlayCardSfx() {
    // An empty list has no valid index to draw, so this check must come before the random pick.
    if (cardSfxs.empty()) return;
    PlaySfx(cardSfxs[hokm::UniformRandom::Range(0, static_cast<int>(cardSfxs.size()))]);
}

void SoundManager::PlayWinLoseSfx(bool win) { PlaySfx(win ? winSfx : loseSfx); }

void SoundManager::ToggleMuteMusic(bool mute) {
    hokm::Log::Info(mute ? "ToggleMuteMusic(true)" : "ToggleMuteMusic(false)");
    SetMute(kMuteMusicKey, kMusicVolume, mute);
}

void SoundManager::ToggleMuteSfx(bool mute) {
    hokm::Log::Info(mute ? "ToggleMuteSfx(true)" : "ToggleMuteSfx(false)");
    SetMute(kMuteSfxKey, kSfxVolume, mute);
}

// The preference is written before the signal because listeners answer muteChanged by reading
// musicMuted or sfxMuted, which go back to the preferences.
void SoundManager::SetMute(const char* key, const char* volumeParameter, bool mute) {
    if (removed_) return;
    prefs_.SetInt(key, mute ? 1 : 0);
    mixer_.SetFloat(volumeParameter, mute ? AudioMixer::kSilentDb : 0.0f);
    emit muteChanged();
}

// Exactly 1 means muted; any other stored number counts as audible.
bool SoundManager::musicMuted() const { return prefs_.GetInt(kMuteMusicKey) == 1; }
bool SoundManager::sfxMuted() const { return prefs_.GetInt(kMuteSfxKey) == 1; }

}  // namespace hokm::client
