/*
 * Takes the player from the chosen stake, or from a custom table's start, to the loading of the
 * online table. The steps are coroutines spawned under two lifetimes: lifetime_ covers the search
 * and the reading of the players, timers_ the seconds counter and the countdown. StartMatchmaking
 * leads through StartSearch to the client, whose success action fills the slots and starts the
 * countdown; ShowForTableStart joins the same path at the slots. Both entry points reset both
 * lifetimes first, so steps of an earlier run cannot write into the new one. The setters emit
 * their signal only when a value has changed, while the slots are written silently and announced
 * together by EmitSlots.
 */
#include "client/online/MatchmakingPanel.h"

#include "client/account/UserProfile.h"
#include "client/account/WalletState.h"
#include "client/localization/LocalizationManager.h"
#include "client/online/MatchMembership.h"
#include "client/platform/AppServices.h"
#include "client/server/Background.h"
#include "client/server/HokmClient.h"
#include "client/shell/Init.h"
#include "client/shell/SceneLoader.h"
#include "client/shell/SoundManager.h"
#include "client/table/Assign.h"
#include "client/table/PlayerProfile.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"

namespace hokm::client {

namespace {

// These are keys for LocalizationManager::Text, not texts to show.
const QString kSearching = QStringLiteral("match.searching");
const QString kNotFound = QStringLiteral("match.notFound");
const QString kNoInternet = QStringLiteral("match.noInternet");
// Stands in a custom table's slots until the players are read; a player without a cached profile
// keeps it.
const QString kTableSlot = QStringLiteral("AI");

// The client may be null here, so its users check it or turn it into a failed search. Init and the
// scene loader are looked up when an action runs, not now, so the action does nothing if they do
// not exist at that moment.
MatchmakingPanel::Services FromApp() {
    MatchmakingPanel::Services services;
    AppServices& app = AppServices::instance();
    services.scheduler = &app.scheduler();
    services.client = HokmClient::instance();
    SoundManager* sound = &app.sound();
    services.playStartGameSfx = [sound] { sound->PlayStartGameSfx(); };
    services.loadScene = [](const QString& scene) {
        if (SceneLoader* loader = SceneLoader::instance()) loader->LoadScene(scene);
    };
    services.designEvent = [](const std::string& event) {
        if (Init* init = Init::instance()) init->NewDesignEvent(event);
    };
    return services;
}

PlayerProfile ProfileOf(const ApiUser& user) {
    return {QString::fromStdString(user.id), QString::fromStdString(user.display_name),
            QString::fromStdString(user.avatar_url)};
}

}  // namespace

MatchmakingPanel::MatchmakingPanel(QObject* parent) : MatchmakingPanel(FromApp(), parent) {}

MatchmakingPanel::MatchmakingPanel(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
    if (services_.client) {
        // The client keeps this action, so it holds a QPointer, which turns null once the panel is
        // destroyed, instead of a bare this.
        QPointer<MatchmakingPanel> self(this);
        services_.client->match().showForTableStart = [self] {
            if (self) self->ShowForTableStart();
        };
    }
}

MatchmakingPanel::~MatchmakingPanel() {
    if (services_.client) services_.client->match().showForTableStart = nullptr;
}

// ---- The search ----

void MatchmakingPanel::StartMatchmaking() {
    Init::isMatchmakingGame = true;
    // Both resets come before any state is set: a counter left from an earlier search would
    // otherwise go on counting in remainTime_ and could fail the new search early.
    StopTimers();
    lifetime_.Reset();
    SetShown(true);
    SetCloseBtn(true);
    remainTime_ = 0;
    SetTimerTxt(QString::number(remainTime_));
    ShowOwnSlot();
    // Slot 0 already shows the user; the other three are emptied and stay disabled until
    // ShowPlayersFound fills them.
    for (int slot = 1; slot < 4; ++slot) SetSlot(slot, QString(), 0, false);
    EmitSlots();
    SetStatus(LocalizationManager::Text(kSearching));
    SetSearchAnims(true);
    if (Assign(coinTxt_, QString::number(Init::reward))) emit coinTxtChanged();
    // The computer players are picked before the search, because ShowPlayersFound reads them for
    // the slots no person takes.
    Init::SelectBotNamesAndAvatars();
    services_.scheduler->Spawn(StartSearch(), lifetime_.Watch());
}

Task<> MatchmakingPanel::StartSearch() {
    // Range leaves out its upper bound, so this waits 0 to 999 ms; a draw of 250 gives 0.25 s. The
    // counter is spawned only afterwards, so the wait is not part of the seconds shown.
    co_await Wait(UniformRandom::Range(0, kMaxStartDelayMs + 1) / 1000.0);
    services_.scheduler->Spawn(RunSearch(), lifetime_.Watch());
    services_.scheduler->Spawn(SearchTimer(), timers_.Watch());
}

Task<> MatchmakingPanel::RunSearch() {
    HokmClient* client = services_.client;
    // The client keeps the two actions beyond this coroutine, hence the weak pointer in both.
    QPointer<MatchmakingPanel> self(this);
    try {
        // Thrown so that a missing client ends in the same log line and menu message as a refused
        // search.
        if (!client) throw std::runtime_error("no game server");
        Task<> search = client->StartMatchmaking([self] { if (self) self->OnSuccess(); },
                                                 [self] { if (self) self->OnFail(); });
        co_await search;
    } catch (const std::exception& e) {
        Log::Warning(std::string("the matchmaking search could not start: ") + e.what());
        emit menuMessage(LocalizationManager::Text(kNoInternet));
    }
}

// Counts up to kFailSecond, 31, while the membership falls back to computer players after 22 s:
// that leaves about 9 s to create and join such a match before the search is given up.
Task<> MatchmakingPanel::SearchTimer() {
    for (;;) {
        co_await Wait(1.0);
        ++remainTime_;
        SetTimerTxt(QString::number(remainTime_));
        if (remainTime_ >= kFailSecond) {
            // OnFail resets timers_, the lifetime this coroutine itself runs under, so nothing but
            // the return may follow.
            OnFail();
            co_return;
        }
    }
}

void MatchmakingPanel::OnBTN_Close() {
    if (services_.client) services_.client->CancelMatchmaker();
    StopTimers();
    lifetime_.Reset();
    SetSearchAnims(false);
    // OnSuccess reads this flag to tell a match that arrives after closing from a wanted one.
    SetShown(false);
}

// Reached from the counter, from the client's fail action and from a failed reading of the
// players. The close button is put back because OnSuccess may have hidden it.
void MatchmakingPanel::OnFail() {
    SetStatus(LocalizationManager::Text(kNotFound));
    StopTimers();
    SetSearchAnims(false);
    SetCloseBtn(true);
    if (services_.designEvent) services_.designEvent("Matchmaking:Fail:" + std::to_string(Init::table));
}

void MatchmakingPanel::OnSuccess() {
    if (!shown_) {
        // Closed while a match was on its way: the match is left at once, so
        // that its fee comes back before its first deal.
        Log::Info("a match found after the search was closed: leaving it");
        if (services_.client)
            StartWithoutWaiting(*services_.scheduler, services_.client->LeaveMatch(), "leaving an unwanted match");
        return;
    }
    // Stopped before the profiles are fetched: a search that succeeds at second 30 would otherwise
    // be failed by the counter one second later.
    StopTimers();
    SetCloseBtn(false);
    SetStatus(QString());
    services_.scheduler->Spawn(ShowPlayersFound(), lifetime_.Watch());
}

Task<> MatchmakingPanel::ShowPlayersFound() {
    HokmClient& client = *services_.client;
    // A copy, because the membership's own list may change while the fetch below is awaited.
    const std::vector<RealtimePresence> presences = client.match().CurrentPresences();
    const std::string me = client.SessionUserId();
    try {
        std::vector<std::string> others;
        for (const RealtimePresence& p : presences)
            if (p.user_id != me) others.push_back(p.user_id);
        // The returned list is not used; the slots below read the profiles from
        // client.receivedProfiles().
        Task<std::vector<ApiUser>> fetch = client.GetProfiles(others);
        co_await fetch;
    } catch (const std::exception& e) {
        Log::Warning(std::string("the players found could not be read: ") + e.what());
        OnFail();
        // The match is already joined at this point, so giving up the screen also means leaving
        // it.
        StartWithoutWaiting(*services_.scheduler, client.LeaveMatch(), "leaving the match");
        co_return;
    }
    const int shownPlayers = std::min<int>(static_cast<int>(presences.size()), 4);
    for (int slot = 0; slot < shownPlayers; ++slot) {
        const std::string& id = presences[slot].user_id;
        // The slots follow the order of the presences, so the user may move away from slot 0,
        // where ShowOwnSlot put the profile during the search.
        if (id == me) {
            const UserProfile& own = *client.myProfile();
            SetSlot(slot, own.displayName(), own.avatarID(), true);
            continue;
        }
        // A player whose profile did not come is still shown, with the user id and the name from
        // the presence but no avatar address.
        auto cached = client.receivedProfiles().find(id);
        const PlayerProfile profile = cached != client.receivedProfiles().end()
                                          ? ProfileOf(cached->second)
                                          : PlayerProfile{QString::fromStdString(id), QString::fromStdString(presences[slot].username), {}};
        SetSlot(slot, profile.displayName, profile.AvatarIndex(), true);
    }
    // Two presences fill slots 0 and 1 and computer players take 2 and 3. With no presences at all
    // the loop still starts at 1, which keeps the user in slot 0.
    for (int slot = std::max(shownPlayers, 1); slot < 4; ++slot)
        SetSlot(slot, QString::fromStdString(Init::selectedBotNames[slot]), Init::selectedBotAvatars[slot], true);
    EmitSlots();
    SetSearchAnims(false);
    Init::hasBor = Init::hasChat = Init::hasEmoji = true;
    // Must be set before the countdown loads the scene: OnlineManager starts its screen and links
    // its view only when this is true.
    Init::isOnline = true;
    services_.scheduler->Spawn(StartCountdown(), timers_.Watch());
    if (services_.designEvent) services_.designEvent("Matchmaking:Success:" + std::to_string(Init::table));
}

// ---- A custom table's match ----

void MatchmakingPanel::ShowForTableStart() {
    Init::isMatchmakingGame = false;
    StopTimers();
    lifetime_.Reset();
    SetCloseBtn(false);
    SetSearchAnims(false);
    SetStatus(QString());
    if (Assign(coinTxt_, QString::number(Init::reward))) emit coinTxtChanged();
    for (int slot = 0; slot < 4; ++slot) SetSlot(slot, kTableSlot, 0, false);
    EmitSlots();
    // The panel is not shown here but at the end of ShowTablePlayers, once the reading of the
    // profiles has finished or failed.
    services_.scheduler->Spawn(ShowTablePlayers(), lifetime_.Watch());
}

Task<> MatchmakingPanel::ShowTablePlayers() {
    HokmClient& client = *services_.client;
    const QStringList players = tablePlayers_;
    const QString me = client.MyUserID();
    try {
        std::vector<std::string> others;
        for (const QString& id : players)
            if (id != me) others.push_back(id.toStdString());
        Task<std::vector<ApiUser>> fetch = client.GetProfiles(others);
        co_await fetch;
    } catch (const std::exception& e) {
        // Unlike after a search, a failed reading does not give up the match: slots without a
        // profile keep their placeholder and the countdown starts all the same.
        Log::Warning(std::string("the table's players could not be read: ") + e.what());
    }
    for (int slot = 0; slot < std::min<int>(static_cast<int>(players.size()), 4); ++slot) {
        if (players[slot] == me) {
            SetSlot(slot, client.myProfile()->displayName(), client.myProfile()->avatarID(), true);
            continue;
        }
        auto cached = client.receivedProfiles().find(players[slot].toStdString());
        if (cached == client.receivedProfiles().end()) continue;
        const PlayerProfile profile = ProfileOf(cached->second);
        SetSlot(slot, profile.displayName, profile.AvatarIndex(), true);
    }
    EmitSlots();
    SetShown(true);
    services_.scheduler->Spawn(StartCountdown(), timers_.Watch());
}

// ---- Into the game ----

Task<> MatchmakingPanel::StartCountdown() {
    if (Assign(countingDown_, true)) emit countingDownChanged();
    if (HokmClient* client = services_.client) {
        // The payment is not awaited, so the countdown does not depend on the server's speed. The
        // local balance is lowered at once: 500 coins with a fee of 100 show 400 straight away.
        StartWithoutWaiting(*services_.scheduler, client->Wallet_StartGame(Init::enterance), "paying the entry fee");
        client->myWallet()->setCoins(client->myWallet()->coins() - Init::enterance);
    }
    // Shows 3, 2 and 1 for a second each and plays the sound on the first pass only, so the scene
    // loads about three seconds after the start.
    for (int left = kCountdownSeconds; left > 0; --left) {
        SetTimerTxt(LocalizationManager::Text(QStringLiteral("match.startsIn")).arg(left));
        if (left == kCountdownSeconds && services_.playStartGameSfx) services_.playStartGameSfx();
        co_await Wait(1.0);
    }
    if (Assign(countingDown_, false)) emit countingDownChanged();
    if (services_.loadScene) services_.loadScene("GameOnline");
}

// Clears countingDown_ itself, because a countdown cancelled halfway does not reach its own line
// that does so.
void MatchmakingPanel::StopTimers() {
    timers_.Reset();
    if (Assign(countingDown_, false)) emit countingDownChanged();
}

// ---- What the screen shows ----

void MatchmakingPanel::ShowOwnSlot() {
    if (!services_.client) return SetSlot(0, QString(), 0, true);
    const UserProfile& own = *services_.client->myProfile();
    SetSlot(0, own.displayName(), own.avatarID(), true);
}

// Writes the same index in three parallel lists without a signal and without a range check: slot
// must be 0 to 3, and the caller calls EmitSlots after its last change.
void MatchmakingPanel::SetSlot(int slot, const QString& name, int avatar, bool enabled) {
    names_[slot] = name;
    avatars_[slot] = avatar;
    avatarsEnabled_[slot] = enabled;
}

void MatchmakingPanel::EmitSlots() {
    emit namesChanged();
    emit avatarsChanged();
    emit avatarsEnabledChanged();
}

void MatchmakingPanel::SetShown(bool shown) {
    if (Assign(shown_, shown)) emit shownChanged();
}

void MatchmakingPanel::SetSearchAnims(bool on) {
    if (Assign(searchAnims_, on)) emit searchAnimsChanged();
}

void MatchmakingPanel::SetStatus(const QString& text) {
    if (Assign(matchmakingTxt_, text)) emit matchmakingTxtChanged();
}

// One text serves both the search's seconds and the countdown, which is why a search's counter has
// to be stopped before a countdown starts.
void MatchmakingPanel::SetTimerTxt(const QString& text) {
    if (Assign(timerTxt_, text)) emit timerTxtChanged();
}

void MatchmakingPanel::SetCloseBtn(bool shown) {
    if (Assign(closeBtn_, shown)) emit closeBtnChanged();
}

}  // namespace hokm::client
