/*
 * Lists the priced gifts, remembers who receives one, and runs the sending as a coroutine after a
 * click has passed its checks. sending_ is the lock over all of it: from the accepted click until
 * the debit is answered, Open, Close and further clicks do nothing.
 */
#include "client/online/GiftPanel.h"

#include "client/account/WalletRecords.h"
#include "client/account/WalletState.h"
#include "client/localization/LocalizationManager.h"
#include "client/online/GiftItem.h"
#include "client/online/QuickChat.h"
#include "client/platform/ObjectListModel.h"
#include "client/server/HokmClient.h"
#include "client/table/QuickChatContent.h"
#include "client/table/SeatMapping.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace hokm::client {

GiftPanel::GiftPanel(QuickChat& owner, QObject* parent)
    : QObject(parent), owner_(owner), items_(new ObjectListModel(this)) {}

GiftItem* GiftPanel::item(int index) const {
    // Compares the gift's own index, since MakeList skips gifts and a list position may differ
    // from it.
    for (GiftItem* gift : items_->itemsAs<GiftItem>())
        if (gift->index() == index) return gift;
    return nullptr;
}

void GiftPanel::MakeList(const std::vector<int>& prices) {
    items_->Clear();
    const auto& gifts = QuickChatContent::Bundled().gifts();
    // Stops at the shorter of the two lists. Three gifts with prices 5, 0 and 7 give two items,
    // with indexes 0 and 2.
    for (std::size_t i = 0; i < gifts.size() && i < prices.size(); ++i)
        if (prices[i] > 0) items_->Append(new GiftItem(*this, static_cast<int>(i), gifts[i].picture, prices[i]));
}

void GiftPanel::Open(int toPlayer, const QString& name) {
    if (!SeatMapping::IsPlace(toPlayer) || sending_) return;
    if (receiverPlayer_ != toPlayer) {
        receiverPlayer_ = toPlayer;
        emit receiverPlayerChanged();
    }
    if (receiverName_ != name) {
        receiverName_ = name;
        emit receiverNameChanged();
    }
    SetShown(true);
}

void GiftPanel::Close() {
    if (!sending_) SetShown(false);
}

void GiftPanel::OnGiftClicked(int index) {
    const GiftItem* gift = item(index);
    HokmClient* client = owner_.client();
    if (!gift || !client || !shown_ || sending_) return;
    // Tested before TakeRelay, so a gift the wallet cannot pay does not ask for a relay.
    if (client->myWallet()->coins() < gift->price()) {
        owner_.ShowMessage(LocalizationManager::Text("gift.noCoins"));
        Close();
        return;
    }
    if (!owner_.TakeRelay()) {
        owner_.ShowMessage(LocalizationManager::Text("quickchat.slowDown"));
        return;
    }
    // Set before the spawn, so a second click is refused from this moment on.
    SetSending(true);
    owner_.scheduler().Spawn(SendAndCharge(index, gift->price()), lifetime_.Watch());
}

Task<> GiftPanel::SendAndCharge(int index, int price) {
    HokmClient* client = owner_.client();
    bool charged = false;
    try {
        Task<> send = client->SendGift(index, receiverPlayer_);
        co_await send;
        // The server took the price as it relayed the gift; this debit is
        // paired with that charge and answers the wallet after it.
        Task<Wallet> update = client->Wallet_Update(-price, 0, 0);
        const Wallet wallet = co_await update;
        // True only when the gift went out and the debit succeeded; if the send throws, no debit
        // is requested.
        charged = wallet.success;
    } catch (const std::exception& e) {
        Log::Info(std::string("sending a gift failed: ") + e.what());
    }
    // Has to come before Close, which is ignored while sending_ is set. After a failure the panel
    // stays open with the same receiver.
    SetSending(false);
    if (!charged) {
        owner_.ShowMessage(LocalizationManager::Text("quickchat.sendFailed"));
        co_return;
    }
    owner_.RefreshOwnWallet();
    Close();
}

void GiftPanel::SetShown(bool shown) {
    if (shown_ == shown) return;
    shown_ = shown;
    emit shownChanged();
}

void GiftPanel::SetSending(bool sending) {
    if (sending_ == sending) return;
    sending_ = sending;
    emit sendingChanged();
}

}  // namespace hokm::client
