#pragma once
// The services every screen reaches through AppServices::instance(): the
// game clock (Scheduler + FrameDriver), the preferences, the sound service
// and the chosen card design. The app's bootstrap creates one; a test
// creates its own (MemoryPrefs, silent or recording players) and the newest
// one is the instance until it is destroyed. It holds the localization
// service too, so a test's services start with a fresh language state.

#include <memory>

#include "platform/Prefs.h"
#include "platform/Scheduler.h"

namespace hokm {
class Prefs;
}

namespace hokm::client {

class AudioPlayer;
class FrameDriver;
class LocalizationManager;
class SoundManager;

class AppServices {
public:
    static constexpr const char* kSelectedCardKey = "SelectedCard";

    // Null players play nothing.
    explicit AppServices(std::unique_ptr<hokm::Prefs> prefs, std::unique_ptr<AudioPlayer> musicPlayer = nullptr,
                         std::unique_ptr<AudioPlayer> sfxPlayer = nullptr);
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    static AppServices& instance();
    static bool exists();

    hokm::Scheduler& scheduler() { return scheduler_; }
    FrameDriver& frameDriver() { return *frameDriver_; }
    hokm::Prefs& prefs() { return *prefs_; }
    SoundManager& sound() { return *sound_; }
    LocalizationManager& localization() { return *localization_; }

    // The protected preference "SelectedCard"; 0 when unset, tampered with
    // or not a bundled design.
    int cardDesign() const;

private:
    hokm::Scheduler scheduler_;
    std::unique_ptr<FrameDriver> frameDriver_;
    std::unique_ptr<hokm::Prefs> prefs_;
    std::unique_ptr<SoundManager> sound_;
    std::unique_ptr<LocalizationManager> localization_;
    AppServices* previous_ = nullptr;
};

}  // namespace hokm::client
