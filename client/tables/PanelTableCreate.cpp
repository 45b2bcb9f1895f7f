/*
 * Holds the choices for a new table and turns them into a create request. Open loads the starting
 * values, the button handlers change them through Assign, which tells QML, and CreateTable checks
 * coins and level before it asks the server. The made table is handed to the openLobby callback.
 * The round count is also copied to Init::roundCount, so code that changes rounds_ has to update
 * both.
 */
#include "client/tables/PanelTableCreate.h"

#include "client/account/WalletState.h"
#include "client/localization/LocalizationManager.h"
#include "client/server/HokmClient.h"
#include "client/shell/Init.h"
#include "client/shell/SoundManager.h"
#include "client/tables/TableService.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace hokm::client {

namespace {

// The field is stored before the signal goes out, so a handler that reads the property sees the
// new value. An equal value emits nothing.
template <class T>
void Assign(PanelTableCreate* panel, T& field, T value, void (PanelTableCreate::*changed)()) {
    if (field == value) return;
    field = value;
    (panel->*changed)();
}

}  // namespace

PanelTableCreate::PanelTableCreate(TablePanelServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

PanelTableCreate::~PanelTableCreate() = default;

void PanelTableCreate::Open(bool isPublic) {
    Assign(this, isPublicTable_, isPublic, &PanelTableCreate::isPublicTableChanged);
    SetFee(isPublic ? kPublicFee : 0);
    // A private table starts with all three options on; a public one takes back what was last
    // chosen for public tables.
    Assign(this, hasChat_, isPublic ? publicChat_ : true, &PanelTableCreate::hasChatChanged);
    Assign(this, hasEmoji_, isPublic ? publicEmoji_ : true, &PanelTableCreate::hasEmojiChanged);
    Assign(this, hasBor_, isPublic ? publicBor_ : true, &PanelTableCreate::hasBorChanged);
    HokmClient* client = services_.client;
    // Without a client the flag stays false, so the panel then asks for no VIP.
    const bool vipOnly = client && client->configs().table_vip && !client->IsVip();
    Assign(this, vipNeeded_, vipOnly, &PanelTableCreate::vipNeededChanged);
    OnSelectCard();
    Assign(this, lvl_, 1, &PanelTableCreate::lvlChanged);
    Assign(this, rounds_, kDefaultRounds, &PanelTableCreate::roundsChanged);
    // Written outside Assign because it must match even when rounds_ already held the default and
    // no signal was sent.
    Init::roundCount = rounds_;
    Assign(this, shown_, true, &PanelTableCreate::shownChanged);
}

void PanelTableCreate::Close() { Assign(this, shown_, false, &PanelTableCreate::shownChanged); }

void PanelTableCreate::OnBTN_Round(bool add) {
    if (add && rounds_ < kMaxRounds) Assign(this, rounds_, rounds_ + 1, &PanelTableCreate::roundsChanged);
    if (!add && rounds_ > kMinRounds) Assign(this, rounds_, rounds_ - 1, &PanelTableCreate::roundsChanged);
    Init::roundCount = rounds_;
    PlayButtonSound();
}

void PanelTableCreate::OnBTN_Lvl(bool add) {
    // The level has no upper bound here; CreateTable refuses one above the player's own.
    if (add) Assign(this, lvl_, lvl_ + 1, &PanelTableCreate::lvlChanged);
    if (!add && lvl_ > 1) Assign(this, lvl_, lvl_ - 1, &PanelTableCreate::lvlChanged);
    PlayButtonSound();
}

// Fees move by kFeeStep and stop falling there: 200 goes down to 100, and 100 stays.
void PanelTableCreate::OnBTN_Enterance(bool add) {
    if (add) SetFee(enterance_ + kFeeStep);
    else if (enterance_ > kFeeStep) SetFee(enterance_ - kFeeStep);
}

// The reward is derived only here, in whole coins: a fee of 300 gives 300 * 3 / 2 = 450. A handler
// of enteranceChanged still reads the old reward, as that is set second.
void PanelTableCreate::SetFee(int fee) {
    Assign(this, enterance_, fee, &PanelTableCreate::enteranceChanged);
    Assign(this, reward_, RewardFor(fee), &PanelTableCreate::rewardChanged);
}

void PanelTableCreate::OnBTN_Chat() {
    Assign(this, hasChat_, !hasChat_, &PanelTableCreate::hasChatChanged);
    // Private choices are not remembered, so they can't alter the next public table's options.
    if (isPublicTable_) publicChat_ = hasChat_;
}

void PanelTableCreate::OnBTN_Emoji() {
    Assign(this, hasEmoji_, !hasEmoji_, &PanelTableCreate::hasEmojiChanged);
    if (isPublicTable_) publicEmoji_ = hasEmoji_;
}

void PanelTableCreate::OnBTN_Bor() {
    Assign(this, hasBor_, !hasBor_, &PanelTableCreate::hasBorChanged);
    if (isPublicTable_) publicBor_ = hasBor_;
}

void PanelTableCreate::OnSelectCard() {
    Assign(this, cardDesign_, services_.cardDesign ? services_.cardDesign() : 0, &PanelTableCreate::cardDesignChanged);
}

void PanelTableCreate::OnBTN_CreateTable() {
    if (services_.scheduler) services_.scheduler->Spawn(CreateTable(), lifetime_.Watch());
}

void PanelTableCreate::Refuse(const char* key) {
    if (services_.sound) services_.sound->PlayNotSfx();
    services_.panels.ShowMessage(LocalizationManager::Text(QString::fromLatin1(key)));
}

Task<> PanelTableCreate::CreateTable() {
    HokmClient* client = services_.client;
    // A second press while a request is running ends here. Nothing suspends between this test and
    // setting isCreating_, so two starts can't both pass it.
    if (!client || isCreating_) co_return;
    // A private table costs its fee on top of the entry fee; the server takes it with the table.
    const int coins = client->myWallet()->coins();
    const int tableFee = isPublicTable_ ? 0 : kPrivateTableFee;
    // With 500 coins a private table leaves 500 - 200 = 300 for the entry fee, so 300 passes and
    // 400 is refused.
    if (coins < tableFee || coins - tableFee < enterance_) {
        Refuse("tables.notEnoughCoins");
        co_return;
    }
    if (Init::myLevel < lvl_) {
        Refuse("tables.levelTooLowToCreate");
        co_return;
    }
    Assign(this, isCreating_, true, &PanelTableCreate::isCreatingChanged);
    services_.panels.ShowHideLoading(true);
    std::optional<TableData> made;
    // Tells a request that threw from one that returned no table; both leave made empty but show
    // different messages.
    bool failed = false;
    try {
        Task<std::optional<TableData>> create = client->tables().CreateTable(
            enterance_, rounds_, reward_, lvl_, hasBor_ ? 1 : 0, hasChat_ ? 1 : 0, hasEmoji_ ? 1 : 0,
            isPublicTable_, cardDesign_);
        made = co_await create;
    } catch (const std::exception& e) {
        Log::Warning(std::string("create_table failed: ") + e.what());
        failed = true;
    }
    services_.panels.ShowHideLoading(false);
    Assign(this, isCreating_, false, &PanelTableCreate::isCreatingChanged);
    if (!made) {
        if (!failed) services_.panels.ShowMessage(LocalizationManager::Text("tables.createFailed"));
        else services_.panels.ShowMessage(LocalizationManager::Text("menu.serverError"));
        co_return;
    }
    // The table already exists at this point, so a failed wallet request is only logged and the
    // lobby still opens.
    if (!isPublicTable_) {
        try {
            Task<std::optional<Wallet>> wallet = client->GetWallet();  // the fee the server took
            co_await wallet;
        } catch (const std::exception& e) {
            Log::Warning(std::string("the wallet after a private table: ") + e.what());
        }
    }
    Close();
    if (services_.openLobby) services_.openLobby(*made);
}

void PanelTableCreate::PlayButtonSound() {
    if (services_.sound) services_.sound->PlayBtnSfx();
}

}  // namespace hokm::client
