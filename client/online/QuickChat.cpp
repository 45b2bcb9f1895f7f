/*
 * Connects the chat and gift panels to the match client and the table view. A chat pick comes back
 * through the emoji panel's callback, takes a relay from the throttle and is then handed to the
 * client without waiting for the result, under lifetime_'s watch. Client and table view may each
 * be absent: without a client a chat pick is dropped and gifts are not offered, and without a
 * table view messages and wallet refreshes do nothing.
 */
#include "client/online/QuickChat.h"

#include "client/localization/LocalizationManager.h"
#include "client/online/EmojiPanel.h"
#include "client/online/GiftPanel.h"
#include "client/platform/AppServices.h"
#include "client/server/Background.h"
#include "client/server/HokmClient.h"
#include "client/shell/Init.h"
#include "client/table/PlayerHud.h"
#include "client/table/PlayerPanels.h"
#include "client/table/QuickChatContent.h"
#include "client/table/UIManager.h"
#include "platform/Scheduler.h"

namespace hokm::client {

namespace {

// The server's gift prices when it named them, else the content's own.
std::vector<int> GiftPrices(const HokmClient* client) {
    if (client && !client->configs().gift_prices.empty()) return client->configs().gift_prices;
    std::vector<int> prices;
    for (const QuickChatContent::Gift& gift : QuickChatContent::Bundled().gifts()) prices.push_back(gift.price);
    return prices;
}

}  // namespace

QuickChat::Services QuickChat::Services::FromApp() {
    AppServices& app = AppServices::instance();
    return {&app.scheduler(), &app.prefs(), HokmClient::instance()};
}

QuickChat::QuickChat(QObject* parent) : QuickChat(Services::FromApp(), parent) {}

// The throttle's clock and the emoji panel read services_, so it must stay declared ahead of them.
// GiftPanel receives this object while it is still being built: giftsOffered_ and lifetime_ are
// not set up yet at that point.
QuickChat::QuickChat(Services services, QObject* parent)
    : QObject(parent),
      services_(services),
      throttle_([scheduler = services.scheduler] { return scheduler->Now(); }),
      emojiPanel_(new EmojiPanel(
          *services.prefs, [this](bool isChat, int tab, int index) { SendEmojiChat(isChat, tab, index); }, this)),
      giftPanel_(new GiftPanel(*this, this)),
      giftsOffered_(Init::isOnline && services.client) {
    giftPanel_->MakeList(GiftPrices(services_.client));
}

QuickChat::~QuickChat() { lifetime_.Reset(); }

UIManager* QuickChat::uiManager() const { return uiManager_; }

void QuickChat::setUiManager(UIManager* ui) {
    if (uiManager_ == ui) return;
    // Drops only the connections made to this object, so a panel of the former table no longer
    // opens the gift panel. A table already destroyed has turned the QPointer null and is skipped.
    if (uiManager_)
        for (int p = 0; p < 4; ++p) disconnect(&uiManager_->players()->hud(p), nullptr, this, nullptr);
    uiManager_ = ui;
    if (ui) {
        for (int p = 0; p < 4; ++p) {
            PlayerHud* hud = &ui->players()->hud(p);
            // The name is read when the button is pressed, so a player seated after this
            // connection is shown under the current name.
            connect(hud, &PlayerHud::giftRequested, this,
                    [this, hud](int place) { giftPanel_->Open(place, hud->nameTxt()); });
        }
    }
    emit uiManagerChanged();
}

void QuickChat::SendEmojiChat(bool isChat, int tab, int index) {
    if (!services_.client) return;
    // The relay is spent before the send starts, so a send that fails still counts against the
    // limit.
    if (!TakeRelay()) {
        ShowMessage(LocalizationManager::Text("quickchat.slowDown"));
        return;
    }
    StartWithoutWaiting(*services_.scheduler, services_.client->SendEmojiChat(isChat, tab, index),
                        "sending a quick chat", lifetime_.Watch());
}

void QuickChat::ShowMessage(const QString& message) {
    if (uiManager_) uiManager_->ShowMessage(message);
}

void QuickChat::RefreshOwnWallet() {
    if (uiManager_) uiManager_->players()->hud(0).UpdateWallet();
}

}  // namespace hokm::client
