/*
 * Runs the main menu from its opening to the request for a game. Open applies the server's
 * switches, reads the wallet, fills the header, replaces a legacy trophy total and may then start
 * matchmaking by itself. Afterwards the client's signals keep the wallet, VIP mark, loading panel
 * and switches current, while the button handlers write the chosen game's terms into Init's
 * statics before the next screen is asked for. Pending work hangs on two lifetimes: lifetime_ for
 * the menu's own tasks, and animations_ for growing balances and the timed notice, which
 * StopAnimations ends together.
 */
#include "client/shell/Menu.h"

#include "client/account/UserProfile.h"
#include "client/online/LbPanel.h"
#include "client/social/FriendsPanel.h"
#include "client/social/OthersProfile.h"
#include "client/social/PublicChatPanel.h"
#include "client/account/WalletState.h"
#include "client/localization/LocalizationManager.h"
#include "client/platform/AppServices.h"
#include "client/server/HokmClient.h"
#include "client/shell/Init.h"
#include "client/shell/LaunchOptions.h"
#include "client/shell/MenuFooter.h"
#include "client/shell/MenuHeader.h"
#include "client/shell/PanelOffline.h"
#include "client/shell/SceneLoader.h"
#include "client/shell/SoundManager.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scheduler.h"

namespace hokm::client {
namespace {

// Keys of the language tables.
const QString kOfflineMessage = QStringLiteral("menu.offline");
const QString kNoCoins = QStringLiteral("menu.noCoins");
const QString kLevelTooLow = QStringLiteral("menu.levelTooLow");
const QString kSoon = QStringLiteral("menu.soon");
const QString kServerError = QStringLiteral("menu.serverError");
constexpr const char* kSelectedCardKey = "SelectedCard";

// The trophy total of the player's own "Month" record; "0" without one.
ProfileUpdate TrophiesFromMonth(const LeaderboardRecordList& month) {
    ProfileUpdate update;
    update.totalTroghy = "0";
    if (!month.owner_records.empty() && !month.owner_records.front().score.empty())
        update.totalTroghy = month.owner_records.front().score;
    return update;
}

Menu::Services FromApp() {
    AppServices& app = AppServices::instance();
    // The scheduler and prefs come from references and are therefore set. The instance() results
    // can be null, so the menu tests client, init and sound before it uses them.
    Menu::Services services;
    services.scheduler = &app.scheduler();
    services.prefs = &app.prefs();
    services.sound = SoundManager::instance();
    services.client = HokmClient::instance();
    services.init = Init::instance();
    services.loadScene = [](const QString& scene) {
        if (SceneLoader* loader = SceneLoader::instance()) loader->LoadScene(scene);
    };
    return services;
}

}  // namespace

Menu::Menu(QObject* parent) : Menu(FromApp(), parent) {}

Menu::Menu(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {
    MenuHeader::Sources sources;
    HokmClient* client = services_.client;
    // The sources are callbacks, so each call reads the state of that moment. Without a client
    // they answer with an empty profile and no VIP.
    sources.profile = [client] { return client ? client->myProfile()->record() : ApiUser{}; };
    sources.levelReqXp = [init = services_.init] {
        return init ? init->levelReqXp() : BuildLevelReqXp(Init::levelXpAmounts);
    };
    sources.isVip = [client] { return client && client->IsVip(); };
    sources.updateWalletInProfile = [client](int level) {
        if (client) client->UpdateWalletInProfile(level);
    };
    sources.addResourceWithAnim = [this](Currency type, int current, int next) {
        AddResourceWithAnim(type, current, next);
    };
    // Hands out the win once: the flag is cleared by the first read, and later calls return no
    // value. Init::reward still has to hold the finished game's reward at that time.
    sources.takeWinReward = []() -> std::optional<int> {
        if (!isAfterGameWin) return std::nullopt;
        isAfterGameWin = false;
        return Init::reward;
    };
    header_ = new MenuHeader(*services_.scheduler, std::move(sources), this);
    footer_ = new MenuFooter(*services_.scheduler, services_.sound, this);
    offlinePanel_ = new PanelOffline(services_.sound, services_.prefs, [this] { StartOffline(); }, this);
    // Needs footer_, whose tabOpened signal it connects, and creates friendsPanel_, which the
    // client handlers below use.
    MakeSocialScreens();
    if (client) {
        connect(client, &HokmClient::walletUpdated, this, [this, client] {
            // During Open the update is skipped, because Open takes the wallet from its own read
            // and fills the header itself when that ends.
            if (!opening_) WalletUpdated(client->myWallet()->record());
        });
        connect(client, &HokmClient::isVipChanged, this, [this, client] { header_->SetVip(client->IsVip()); });
        connect(client, &HokmClient::menuLoadingShownChanged, this,
                [this, client] { ShowHideLoading(client->menuLoadingShown()); });
        connect(client, &HokmClient::configsChanged, this, [this, client] { ApplyConfigs(client->configs()); });
        connect(client, &HokmClient::friendsRefreshRequested, this, [this] {
            // A list that has not been initialised has nothing to refresh; opening its tab loads
            // it.
            if (friendsPanel_->inited()) friendsPanel_->Refresh();
        });
        connect(client, &HokmClient::friendNotifDotRequested, this, [this] { footer_->SetChatNotifDot(true); });
        connect(client, &HokmClient::menuServerError, this, [this] {
            ShowHideLoading(false);
            ShowHideMessage(true, kServerError);
        });
    }
    if (services_.init) connect(services_.init, &Init::tableConfigsChanged, this, &Menu::stakesChanged);
}

Menu::~Menu() = default;

void Menu::MakeSocialScreens() {
    HokmClient* client = services_.client;
    MenuPanels panels{[this](bool show) { ShowHideLoading(show); },
                      [this](const QString& message) { ShowHideMessage(true, message); }};
    othersProfile_ = new OthersProfile(client, services_.sound, this);
    auto showProfile = [this](const ApiUser& user) { othersProfile_->Show(user); };
    friendsPanel_ = new FriendsPanel({services_.scheduler, client, services_.sound, panels, showProfile}, this);
    lbPanel_ = new LbPanel({services_.scheduler, client, services_.sound, panels, showProfile}, this);
    publicChat_ = new PublicChatPanel(*services_.scheduler, client, services_.sound, panels, this);
    connect(footer_, &MenuFooter::tabOpened, this, [this](int page) {
        // Offline the tab still opens, but no data is requested for it.
        if (Offline()) return;
        if (page == MenuFooter::kLeaderboardIndex) lbPanel_->Setup();
        if (page == MenuFooter::kFriendsIndex) services_.scheduler->Spawn(friendsPanel_->Initialize(), lifetime_.Watch());
    });
}

// Started here and not in the constructor, so that QML has finished setting up the object. The
// watch ties the task to the menu, which it uses across its waits.
void Menu::componentComplete() { services_.scheduler->Spawn(Open(), lifetime_.Watch()); }

// A missing client counts as offline, so code behind this test can use the pointer without
// checking it.
bool Menu::Offline() const { return !services_.client || services_.client->isOffline(); }

Task<> Menu::Open() {
    Init::isInGame = false;
    HokmClient* client = services_.client;
    if (client) ApplyConfigs(client->configs());
    footer_->Open(client && client->reqNotifCount() > 0);
    // Spawned and not awaited: the wallet read below does not wait for the chat check.
    if (client && !Offline()) services_.scheduler->Spawn(CheckUnreadChats(), lifetime_.Watch());
    if (Offline()) {
        // An offline opening ends in this branch. opened_ stays false, and the steps below, which
        // use client unchecked, are not reached.
        SetFlag(offlineBlock_, true, &Menu::offlineBlockChanged);
        ShowHideMessage(true, LocalizationManager::Text(kOfflineMessage));
        co_return;
    }
    opening_ = true;
    ShowHideLoading(true);
    try {
        // The read has three outcomes. A wallet is taken as it is; no value falls back to the
        // client's copy; an exception does the same and also shows a message. If the client has no
        // copy yet, myWallet_ keeps what it held.
        Task<std::optional<Wallet>> read = client->GetWallet();
        if (std::optional<Wallet> wallet = co_await read) {
            myWallet_ = *wallet;
        } else if (client->walletReady()) {
            myWallet_ = client->myWallet()->record();  // refused: the last good copy
        }
    } catch (const std::exception& e) {
        Log::Warning(std::string("the menu's wallet read failed: ") + e.what());
        if (client->walletReady()) myWallet_ = client->myWallet()->record();
        ShowHideMessage(true, LocalizationManager::Text(kServerError));
    }
    // Also reached after a failed read, since the catch block does not leave; otherwise later
    // wallet updates would stay ignored.
    opening_ = false;
    // Follows the client's own state instead of simply hiding, because the client may still want
    // the loading panel shown.
    ShowHideLoading(client->menuLoadingShown());
    header_->UpdatePanel(myWallet_);
    header_->UpdateWallet(myWallet_);
    emit stakesChanged();  // the level they are locked by is known now
    Init::table = 0;
    // Design 0 is stored only where no choice exists, so a selected card design survives each
    // opening.
    if (!services_.prefs->HasProtectedInt(kSelectedCardKey)) services_.prefs->SetProtectedInt(kSelectedCardKey, 0);
    services_.scheduler->Spawn(client->RunRecentlyOnlineJob(), lifetime_.Watch());
    client->matchID.clear();
    Task<> migration = MigrateLegacyTrophies();
    co_await migration;
    opened_ = true;
    emit openedChanged();
    // Has to come last: OnSelectTable checks the player's level and coins, which are known only
    // after the header and wallet were filled.
    StartRequestedMatchmaking();
}

void Menu::StartRequestedMatchmaking() {
    const int stake = LaunchOptions::playOnlineStake;
    // Stake 0 means that nothing was requested. Without autoplay the request is carried out once
    // per run; with autoplay each completed opening starts matchmaking again.
    if (stake < 1 || (LaunchOptions::playOnlineStarted && !LaunchOptions::autoplay)) return;
    LaunchOptions::playOnlineStarted = true;
    OnOnlineBtn();
    // Stakes count from 1 and rows from 0: stake 2 selects row 1. A stake beyond the table's rows
    // is turned away by OnSelectTable.
    OnSelectTable(stake - 1);
}

Task<> Menu::CheckUnreadChats() {
    HokmClient* client = services_.client;
    if (client->chatNotifCount() == 0) co_return;
    Task<bool> check = friendsPanel_->CheckForNewMessageFromChatNotifs();
    const bool unread = co_await check;
    if (unread) footer_->SetChatNotifDot(true);
}

Task<> Menu::MigrateLegacyTrophies() {
    HokmClient* client = services_.client;
    if (!client->myProfile()->legacyTrophies()) co_return;
    Log::Info("the profile's trophy total is the legacy \"-\": taking it from the month's leaderboard");
    Task<std::optional<LeaderboardRecordList>> read = client->GetLB("Month", 5);
    const std::optional<LeaderboardRecordList> month = co_await read;
    // A failed read writes nothing: the next opening tries again.
    if (!month) co_return;
    Task<bool> write = client->UpdateProfile(false, TrophiesFromMonth(*month));
    co_await write;
    // Open filled the header before this write to the profile, so it is filled again.
    header_->UpdatePanel(myWallet_);
}

void Menu::ApplyConfigs(const ConfigsResponse& configs) {
    SetFlag(onllineBtn_, configs.online, &Menu::onllineBtnChanged);
    SetFlag(publicTableBtn_, configs.public_table, &Menu::publicTableBtnChanged);
    SetFlag(privateTableBtn_, configs.private_table, &Menu::privateTableBtnChanged);
    SetFlag(chatBtn_, configs.chat, &Menu::chatBtnChanged);
}

// The field is stored before the signal goes out, so a handler that reads the property sees the
// new value. An unchanged value emits nothing.
void Menu::SetFlag(bool& field, bool value, void (Menu::*changed)()) {
    if (field == value) return;
    field = value;
    emit(this->*changed)();
}

void Menu::ShowHideLoading(bool show) { SetFlag(loadingPanel_, show, &Menu::loadingPanelChanged); }

void Menu::ShowHideMessage(bool show, const QString& message) {
    // The text changes before the panel is shown, so the panel does not appear with the previous
    // message.
    if (messageTxt_ != message) {
        messageTxt_ = message;
        emit messageTxtChanged();
    }
    SetFlag(messagePanel_, show, &Menu::messagePanelChanged);
}

void Menu::ShowNotif(const QString& message) {
    // Cancels the hide timer of an earlier notice, which would cut the new one short. Growing
    // balances share that lifetime and jump to their final numbers here.
    StopAnimations();
    if (notifTxt_ != message) {
        notifTxt_ = message;
        emit notifTxtChanged();
    }
    SetFlag(notifPanel_, true, &Menu::notifPanelChanged);
    services_.scheduler->CallLater(kNotifSeconds, [this] { SetFlag(notifPanel_, false, &Menu::notifPanelChanged); },
                                   animations_.Watch());
}

void Menu::StopAnimations() {
    // Comes first, so that no pending step can overwrite the final numbers set below with an
    // intermediate one.
    animations_.Reset();
    // A balance cut short still ends on the right number.
    for (const auto& [type, next] : growingTo_) header_->SetHudTxt(type, next);
    growingTo_.clear();
}

bool Menu::HasCoin(int required) {
    // Exactly the required amount is enough. On a refusal the player is told here, so callers only
    // have to return.
    if (myWallet_.coins >= required) return true;
    ShowHideMessage(true, LocalizationManager::Text(kNoCoins));
    if (services_.sound) services_.sound->PlayNotSfx();
    return false;
}

void Menu::OnBTN_Soon() { ShowNotif(LocalizationManager::Text(kSoon)); }

void Menu::OnOfflineBtn() {
    if (services_.sound) services_.sound->PlayBtnSfx();
    offlinePanel_->Show();
    Init::isOnline = false;
}

void Menu::OnOnlineBtn() {
    if (services_.sound) services_.sound->PlayBtnSfx();
    Init::isOnline = true;
    // Init::myLevel is a plain static without a change signal, so the list is announced again to
    // have its locks worked out anew before it is shown.
    emit stakesChanged();
    SetFlag(selectTable_, true, &Menu::selectTableChanged);
}

void Menu::CloseSelectTable() {
    if (!selectTable_) return;
    SetFlag(selectTable_, false, &Menu::selectTableChanged);
    if (services_.sound) services_.sound->PlayCloseSfx();
}

QList<StakeItem> Menu::stakes() const {
    // Without an Init the built-in table is used, and OnSelectTable makes the same choice, so the
    // row shown is the row played.
    const auto& rows = services_.init ? services_.init->tableConfigs() : Init::kDefaultTableConfigs;
    QList<StakeItem> items;
    for (int id = 0; id < static_cast<int>(rows.size()); ++id) {
        const TableConfigs& row = rows[static_cast<std::size_t>(id)];
        StakeItem item;
        item.id = id;
        item.round = row.round;
        item.enterance = row.enterance;
        item.reward = row.reward;
        item.cupReward = row.cupReward;
        item.xpReward = row.xpReward;
        item.reqLevel = kStakeLevels[static_cast<std::size_t>(id)];
        // Reaching the required level is enough to open the stake.
        item.locked = Init::myLevel < item.reqLevel;
        items.append(item);
    }
    return items;
}

void Menu::OnSelectTable(int id) {
    const QList<StakeItem> rows = stakes();
    // Also catches a requested stake outside the table, before the id is used as an index.
    if (id < 0 || id >= rows.size()) return;
    if (rows[id].locked) {
        ShowHideMessage(true, LocalizationManager::Text(kLevelTooLow));
        if (services_.sound) services_.sound->PlayNotSfx();
        return;
    }
    const TableConfigs& row = (services_.init ? services_.init->tableConfigs()
                                              : Init::kDefaultTableConfigs)[static_cast<std::size_t>(id)];
    // The terms go into Init before the coin check, which reads the entry cost from there.
    Init::roundCount = row.round;
    Init::enterance = row.enterance;
    Init::reward = row.reward;
    Init::cupReward = row.cupReward;
    Init::xpReward = row.xpReward;
    Init::cupRewardLoser = row.cupRewardLoser;
    Init::xpRewardLoser = row.xpRewardLoser;
    // With the default row 1 the entry is 500: 500 coins pass, while 499 stop here, with
    // Init::table and the stake list left as they were.
    if (!HasCoin(Init::enterance)) return;
    // Stored counting from 1, because 0 stands for no stake, as Open and StartOffline set it.
    Init::table = id + 1;
    SetFlag(selectTable_, false, &Menu::selectTableChanged);
    emit matchmakingRequested();
    if (services_.sound) services_.sound->PlayClickSfx();
}

void Menu::StartOffline() {
    Init::isOnline = false;
    Init::table = 0;
    // An offline game pays no coins; the table shows this reward.
    Init::reward = 0;
    // A positive round count that is already set is kept; otherwise the game gets 3 rounds.
    if (Init::roundCount <= 0) Init::roundCount = 3;
    Init::botLevel = offlinePanel_->botLevel();
    if (services_.loadScene) services_.loadScene("GameOnline");
}

void Menu::WalletUpdated(const Wallet& newWallet) {
    myWallet_ = newWallet;
    header_->UpdateWallet(myWallet_);
}

void Menu::AddResourceWithAnim(Currency type, int current, int next) {
    if (next <= current) return;
    // Recorded before the task starts, so StopAnimations can set the final number even if no icon
    // has flown yet. A balance that stays equal or falls is not animated.
    growingTo_[type] = next;
    services_.scheduler->Spawn(GrowBalance(type, current, next), animations_.Watch());
}

Task<> Menu::GrowBalance(Currency type, int current, int next) {
    const int difference = next - current;
    // Below kMaxIcons there is one icon per unit. Otherwise the icons share the difference in
    // whole steps: a difference of 3 * kMaxIcons + 1 flies kMaxIcons icons worth 3 each, and the 1
    // left over is added by the last SetHudTxt. The step is at least 1 because next is greater
    // than current.
    const int step = difference < kMaxIcons ? 1 : difference / kMaxIcons;
    const int icons = difference < kMaxIcons ? difference : kMaxIcons;
    co_await Wait(kAnimStartSeconds);
    int running = current;
    for (int i = 0; i < icons; ++i) {
        emit resourceFlight(static_cast<int>(type));
        co_await Wait(kIconSeconds);
        running += step;
        // The number changes when the icon lands, while the loop already sends the next one.
        // running is captured by value, so each landing shows its own total.
        services_.scheduler->CallLater(kIconLandSeconds, [this, type, running] { header_->SetHudTxt(type, running); },
                                       animations_.Watch());
    }
    // Lets the last icon land before the exact total replaces the stepped one.
    co_await Wait(kIconLandSeconds);
    header_->SetHudTxt(type, next);
    // From here on StopAnimations must not set this balance again, since a later wallet update may
    // have changed it.
    growingTo_.erase(type);
}

}  // namespace hokm::client
