/*
 * Drives the in-game side menu: the music switch and leaving the game. Leaving runs from the exit
 * question to a confirmation, then to a coroutine that resigns an online game before exitConfirmed
 * is emitted. The services are passed in as pointers and callables; the scheduler and preferences
 * are used unchecked and must be set, while the sound service and the callables may be absent.
 */
#include "client/shell/SideMenu.h"

#include "client/platform/AppServices.h"
#include "client/server/HokmClient.h"
#include "client/shell/Init.h"
#include "client/shell/SoundManager.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scheduler.h"

namespace hokm::client {
namespace {

SideMenu::Services FromApp() {
    AppServices& app = AppServices::instance();
    SideMenu::Services services;
    services.scheduler = &app.scheduler();
    services.prefs = &app.prefs();
    services.sound = SoundManager::instance();
    // Read at the moment of leaving, not when the menu is built; the client below is looked up
    // just as late.
    services.online = [] { return Init::isOnline; };
    services.resign = []() -> Task<> {
        HokmClient* client = HokmClient::instance();
        if (!client) co_return;
        Task<> resign = client->SendResign();
        co_await resign;
    };
    return services;
}

}  // namespace

SideMenu::SideMenu(QObject* parent) : SideMenu(FromApp(), parent) {}

SideMenu::SideMenu(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {
    // Gives the mute picture its stored state before the menu is first opened.
    RefreshMutePicture();
}

SideMenu::~SideMenu() = default;

void SideMenu::OnBTN_Open() {
    RefreshMutePicture();
    if (services_.sound) services_.sound->PlayOpenSfx();
}

void SideMenu::On_MuteBtn() {
    // The new state is the reverse of the stored one: a stored 1 gives false, anything else true.
    const bool mute = services_.prefs->GetInt(SoundManager::kMuteMusicKey) != 1;
    if (services_.sound) {
        services_.sound->ToggleMuteMusic(mute);
    } else {
        // With no sound service to make the change, the switch is written here, so the refresh
        // below still finds the new value.
        services_.prefs->SetInt(SoundManager::kMuteMusicKey, mute ? 1 : 0);
    }
    RefreshMutePicture();
}

void SideMenu::On_ExitBtn() {
    SetConfirmShown(true);
    if (services_.sound) services_.sound->PlayOpenSfx();
}

void SideMenu::OnBTN_CancelExit() {
    SetConfirmShown(false);
    if (services_.sound) services_.sound->PlayCloseSfx();
}

void SideMenu::OnBTN_ConfirmExit() {
    // Set before the coroutine starts, leaving_ turns away further taps while the resignation is
    // under way, so it is sent once.
    if (leaving_) return;
    leaving_ = true;
    emit leavingChanged();
    services_.scheduler->Spawn(Exit(), lifetime_.Watch());
}

Task<> SideMenu::Exit() {
    if (services_.online && services_.online() && services_.resign) {
        try {
            Task<> resign = services_.resign();
            co_await resign;
        } catch (const std::exception& e) {
            // A failed resignation is only logged; the player still leaves.
            hokm::Log::Warning(std::string("resign failed: ") + e.what());
        }
    }
    emit exitConfirmed();
}

// Closes the question silently, unlike OnBTN_CancelExit, which also plays the closing sound.
void SideMenu::OnBTN_Close() { SetConfirmShown(false); }

void SideMenu::RefreshMutePicture() {
    const bool muted = services_.prefs->GetInt(SoundManager::kMuteMusicKey) == 1;
    if (muted_ == muted) return;
    muted_ = muted;
    emit mutedChanged();
}

void SideMenu::SetConfirmShown(bool shown) {
    if (confirmShown_ == shown) return;
    confirmShown_ = shown;
    emit confirmShownChanged();
}

}  // namespace hokm::client
