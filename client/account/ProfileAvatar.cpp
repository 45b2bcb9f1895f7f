/*
 * Keeps the avatar list, its QML rows and the purchase flow in step. Show spawns Load, which sets
 * the price of owned avatars to 0 and builds one row per avatar. A press then either chooses a
 * free avatar through the profile panel or opens the confirm panel for a priced one. A confirmed
 * purchase goes through Buy, which changes the wallet and the prices only once the server's list
 * contains the avatar, and then chooses it. Price 0 is what marks an avatar as free throughout.
 */
#include "client/account/ProfileAvatar.h"

#include "client/account/ProflePanel.h"
#include "client/account/UserProfile.h"
#include "client/account/WalletState.h"
#include "client/localization/LocalizationManager.h"
#include "client/server/HokmClient.h"
#include "client/shell/Menu.h"
#include "client/shell/ScreenServices.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace hokm::client {
namespace {

const QString kNoGems = QStringLiteral("table.noDiamonds");
const QString kNoCoins = QStringLiteral("menu.noCoins");
const QString kTryAgain = QStringLiteral("common.tryAgain");

std::vector<std::string> Ids(const QStringList& list) {
    std::vector<std::string> ids;
    for (const QString& id : list) ids.push_back(id.toStdString());
    return ids;
}

QStringList FromIds(const std::vector<std::string>& ids) {
    QStringList list;
    for (const std::string& id : ids) list.append(QString::fromStdString(id));
    return list;
}

}  // namespace

// avatarItems is this picker's own vector, so setting prices to 0 in it changes no other list.
ProfileAvatar::ProfileAvatar(const ScreenServices& services, ProflePanel& panel, QObject* parent)
    : QObject(parent), s_(services), profilePanel(panel), avatarItems(AvatarItem::AvatarItems()) {}

// A failed load leaves inited_ false, so the next Show tries again; after a success the rows are
// kept and not built twice.
void ProfileAvatar::Show() {
    if (inited_ || loading_ || !s_.client) return;
    s_.scheduler->Spawn(Load(), lifetime_.Watch());
}

Task<> ProfileAvatar::Load() {
    loading_ = true;
    s_.ShowHideLoading(true);
    try {
        Task<std::vector<std::string>> read = s_.client->GetAvatars();
        const std::vector<std::string> owned = co_await read;
        myAvatars = FromIds(owned);
    } catch (const std::exception& e) {
        Log::Info(std::string("the owned avatars could not be read: ") + e.what());
        s_.ShowHideLoading(false);
        loading_ = false;
        co_return;
    }
    s_.ShowHideLoading(false);
    // Written as text because avatar ids are strings here: avatarID 7 matches the row with id "7".
    selectedAvatar = QString::number(s_.client->myProfile()->avatarID());
    for (AvatarItem& item : avatarItems) {
        if (myAvatars.contains(item.id)) item.price = 0;
        auto* view = new AvatarSelectItem(item, this);
        view->Set(item, this);
        items_.append(view);
    }
    loading_ = false;
    inited_ = true;
    // Sent after the loop, since items() points straight at items_ and QML should read it
    // complete.
    emit itemsChanged();
    emit initedChanged();
}

// Gives null for an unknown id, including the empty currentID before the first press; callers must
// check.
AvatarSelectItem* ProfileAvatar::ItemOf(const QString& id) const {
    for (AvatarSelectItem* item : items_) {
        if (item->avatarId() == id) return item;
    }
    return nullptr;
}

void ProfileAvatar::OnClickAvatar(const QString& id) {
    AvatarSelectItem* item = ItemOf(id);
    if (!item) return;
    // The buy panel's picture, price and currency are looked up through currentID, so it changes,
    // with its signals, before the panel opens.
    if (currentID != id) {
        currentID = id;
        emit buyImageChanged();
        emit buyPriceTxtChanged();
        emit buyWithGemChanged();
    }
    if (!item->isFree()) {
        SetConfirmBuy(true);
        return;
    }
    Choose(id);
}

void ProfileAvatar::Choose(const QString& id) {
    profilePanel.OnSelectAvatar(id.toInt());
    MarkChosen(id);
}

// Exactly the rows with this id end up selected; an id with no row clears them all.
void ProfileAvatar::MarkChosen(const QString& id) {
    selectedAvatar = id;
    for (AvatarSelectItem* item : items_) item->SetSelected(item->avatarId() == id);
}

QString ProfileAvatar::buyImage() const {
    const AvatarSelectItem* item = ItemOf(currentID);
    return item ? item->image() : QString();
}

QString ProfileAvatar::buyPriceTxt() const {
    const AvatarSelectItem* item = ItemOf(currentID);
    return item ? item->priceTxt() : QString();
}

bool ProfileAvatar::buyWithGem() const {
    const AvatarSelectItem* item = ItemOf(currentID);
    return item && item->gemC();
}

void ProfileAvatar::SetConfirmBuy(bool shown) {
    if (confirmBuyPanel_ == shown) return;
    confirmBuyPanel_ = shown;
    emit confirmBuyPanelChanged();
}

void ProfileAvatar::OnBTN_CancelBuy() { SetConfirmBuy(false); }

void ProfileAvatar::OnBTN_ConfirmBuy() {
    if (!confirmBuyPanel_) return;
    // Closing first makes a second press return at the check above, so one confirmation starts one
    // purchase.
    SetConfirmBuy(false);
    const AvatarSelectItem* item = ItemOf(currentID);
    if (!item || item->isFree() || !s_.client) return;
    const AvatarItem& avatar = item->avatarItem();
    const WalletState& wallet = *s_.client->myWallet();
    if (avatar.currency == Currency::gem) {
        // A balance equal to the price is enough. This check only spares a hopeless request: the
        // price is passed on and the server's answer decides.
        if (wallet.bors() < avatar.price) {
            s_.ShowMessage(LocalizationManager::Text(kNoGems));
        } else {
            BuyAndSaveAvatar(avatar.id, 0, avatar.price);
        }
    } else if (wallet.coins() < avatar.price) {
        s_.ShowMessage(LocalizationManager::Text(kNoCoins));
    } else {
        BuyAndSaveAvatar(avatar.id, avatar.price, 0);
    }
}

// One of coin and gem is the price and the other 0, as OnBTN_ConfirmBuy passes them.
void ProfileAvatar::BuyAndSaveAvatar(const QString& id, int coin, int gem) {
    s_.scheduler->Spawn(Buy(id, coin, gem), lifetime_.Watch());
}

Task<> ProfileAvatar::Buy(QString id, int coin, int gem) {
    // Sends the whole owned list, not just the new id: owning "1" and "4" and buying "7" sends all
    // three. myAvatars stays untouched until the answer, so a failure needs no undoing.
    QStringList wanted = myAvatars;
    if (!wanted.contains(id)) wanted.append(id);
    s_.ShowHideLoading(true);
    QStringList stored;
    try {
        Task<std::vector<std::string>> save = s_.client->SaveAvatars(Ids(wanted), coin, gem);
        const std::vector<std::string> owned = co_await save;
        stored = FromIds(owned);
    } catch (const std::exception& e) {
        Log::Info(std::string("the avatar could not be bought: ") + e.what());
        s_.ShowHideLoading(false);
        co_return;
    }
    Log::Info("SaveAvatars: " + std::to_string(stored.size()) + " avatars owned");
    s_.ShowHideLoading(false);
    myAvatars = stored;
    // The returned list is the only sign of success: without the id in it the wallet and prices
    // stay as they are.
    if (!stored.contains(id)) {
        s_.ShowMessage(LocalizationManager::Text(kTryAgain));  // refused: nothing was taken
        co_return;
    }
    WalletState& wallet = *s_.client->myWallet();
    // With 500 coins and a price of 200 this leaves 300, and the diamonds lose 0. The menu is told
    // after both are set.
    wallet.setCoins(wallet.coins() - coin);
    wallet.setBors(wallet.bors() - gem);
    if (s_.menu) s_.menu->WalletUpdated(wallet.record());
    for (AvatarItem& item : avatarItems) {
        if (item.id == id) item.price = 0;
    }
    if (AvatarSelectItem* item = ItemOf(id)) {
        // The row is given a free copy as well, so the next press chooses the avatar instead of
        // asking to buy it.
        AvatarItem owned = item->avatarItem();
        owned.price = 0;
        item->Set(owned, this);
    }
    Choose(id);
}

}  // namespace hokm::client
