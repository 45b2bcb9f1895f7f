/*
 * Builds the shared services and keeps track of which set is the current instance. Each new object
 * remembers the one before it and puts it back when destroyed as the newest, so sets are meant to
 * nest. The localization and sound services hold on to the preferences, which must therefore exist
 * first and go last.
 */
#include "client/platform/AppServices.h"

#include <stdexcept>

#include "client/localization/LocalizationManager.h"
#include "client/platform/BundledAssets.h"
#include "client/platform/FrameDriver.h"
#include "client/platform/SilentPlayer.h"
#include "client/shell/SoundManager.h"
#include "platform/Prefs.h"

namespace hokm::client {
namespace {

AppServices* current = nullptr;

std::unique_ptr<AudioPlayer> OrSilent(std::unique_ptr<AudioPlayer> player) {
    if (player) return player;
    return std::make_unique<SilentPlayer>();
}

}  // namespace

AppServices::AppServices(std::unique_ptr<hokm::Prefs> prefs, std::unique_ptr<AudioPlayer> musicPlayer,
                         std::unique_ptr<AudioPlayer> sfxPlayer)
    : frameDriver_(std::make_unique<FrameDriver>(scheduler_)), prefs_(std::move(prefs)) {
    // Checked before current changes, so a missing store leaves the existing instance in place.
    if (!prefs_) throw std::invalid_argument("AppServices needs a preferences store");
    previous_ = current;
    current = this;
    localization_ = std::make_unique<LocalizationManager>(*prefs_);
    // The sound service is one per run: a test's services take it over.
    sound_ = std::make_unique<SoundManager>(*prefs_, OrSilent(std::move(musicPlayer)), OrSilent(std::move(sfxPlayer)));
    if (sound_->removed()) {
        // Ownership is given up because the pointer's own delete would destroy the object a second
        // time.
        sound_.release();  // it deletes itself later
        throw std::logic_error("a sound service already exists outside AppServices");
    }
}

AppServices::~AppServices() {
    // These go explicitly, while the preferences and scheduler they were built on are still alive.
    sound_.reset();
    localization_.reset();
    frameDriver_.reset();
    if (current == this) current = previous_;
}

AppServices& AppServices::instance() {
    if (!current) throw std::logic_error("AppServices used before the app created them");
    return *current;
}

bool AppServices::exists() { return current != nullptr; }

int AppServices::cardDesign() const {
    int design = prefs_->GetProtectedInt(kSelectedCardKey, 0);
    // Accepts 0 up to the design count minus one; a stored value outside that falls back to 0.
    return design >= 0 && design < BundledAssets::kCardDesignCount ? design : 0;
}

}  // namespace hokm::client
