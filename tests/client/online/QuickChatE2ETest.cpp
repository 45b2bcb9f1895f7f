// Quick chat and gifts between two players at a custom table against a real
// hokm-server on a free loopback port (fresh data folder): each player's own
// table view, online controller and quick chat; a phrase, an emoji and a gift
// reach both screens once, the gift is paid once, and a gift one coin too
// dear is refused with nothing sent or charged.
#include <gtest/gtest.h>

#include <memory>

#include "ClientHarness.h"
#include "ServerProcess.h"
#include "client/account/WalletState.h"
#include "client/localization/LocalizationManager.h"
#include "client/online/EmojiItem.h"
#include "client/online/EmojiPanel.h"
#include "client/online/GiftItem.h"
#include "client/online/GiftPanel.h"
#include "client/online/MatchMembership.h"
#include "client/online/OnlineManager.h"
#include "client/online/QuickChat.h"
#include "client/platform/GameServerSocket.h"
#include "client/platform/ObjectListModel.h"
#include "client/shell/Init.h"
#include "client/table/GiftFlights.h"
#include "client/table/PlayerHud.h"
#include "client/table/PlayerPanels.h"
#include "client/table/QuickChatContent.h"
#include "client/table/TablePanels.h"
#include "client/table/TableServices.h"
#include "client/table/UIManager.h"
#include "client/tables/TableService.h"
#include "protocol/ServerEvents.h"

namespace hokm::client {
namespace {

using testing::ClientHarness;
using testing::HarnessOptions;

// A new account's coins: after a gift of 20, the gift of 300 is one coin short.
constexpr int kStartCoins = 319;

HarnessOptions For(const e2e::ServerProcess& server, std::string deviceId) {
    HarnessOptions options;
    options.port = server.Port();
    options.serverKey = QString::fromStdString(server.ServerKey());
    options.deviceId = std::move(deviceId);
    return options;
}

// One player's table screen in the match, and what their socket heard.
struct Seat {
    explicit Seat(ClientHarness& h) : h(h) {
        QObject::connect(h.client().socket(), &GameServerSocket::matchState, &listener, [this](const MatchData& m) {
            protocol::GenericEvent e;
            if (!protocol::DecodeEvent(m.data, e)) return;
            if (e.eventName == "chat") ++chats;
            if (e.eventName == "gift") ++gifts;
        });
    }
    void Open() {
        TableServices table = TableServices::FromApp();
        table.prefs = &h.prefs();
        ui = std::make_unique<UIManager>(table);
        OnlineManager::Services services;
        services.table = table;
        services.client = &h.client();
        online = std::make_unique<OnlineManager>(services);
        online->setUiManager(ui.get());
        chat = std::make_unique<QuickChat>(QuickChat::Services{&h.scheduler(), &h.prefs(), &h.client()});
        chat->setUiManager(ui.get());
        ui->StartScreen();
        online->StartScreen();
        for (int p = 0; p < 4; ++p)
            QObject::connect(&ui->players()->hud(p), &PlayerHud::chatVisibleChanged, &listener, [this, p] {
                if (ui->players()->hud(p).chatVisible()) ++bubbles;
            });
    }
    ~Seat() {
        chat.reset();
        online.reset();
        ui.reset();
    }
    PlayerHud& HudOf(int place) { return ui->players()->hud((place - online->myPlace() + 4) % 4); }
    int ServerCoins() { return h.Await(h.client().GetWallet()).value().coins; }

    ClientHarness& h;
    QObject listener;
    std::unique_ptr<UIManager> ui;
    std::unique_ptr<OnlineManager> online;
    std::unique_ptr<QuickChat> chat;
    int chats = 0;
    int gifts = 0;
    int bubbles = 0;
};

TEST(QuickChatE2ETest, APhraseAnEmojiAndAGiftReachBothScreensOnceAndTheGiftIsPaidOnce) {
    e2e::ServerProcess server(nlohmann::json{{"economy", {{"initial_coins", kStartCoins}}}});
    server.Start();
    ClientHarness hostH(For(server, "device-chat-host"));
    ClientHarness guestH(For(server, "device-chat-guest"), hostH);
    for (ClientHarness* h : {&hostH, &guestH}) {
        h->client().StartUp();
        ASSERT_TRUE(h->RunUntil([&] { return h->init().startupResult() == Init::Menu; }, 10));
        ASSERT_TRUE(h->Await(h->client().GetWallet()).has_value()) << "the menu reads the wallet";
    }
    LocalizationManager::ChangeLanguage(1);

    std::optional<TableData> table = hostH.Await(hostH.client().tables().CreateTable(0, 7, 0, 1, 0, 1, 1, true, 0));
    ASSERT_TRUE(table.has_value());
    ASSERT_TRUE(guestH.Await(guestH.client().tables().JoinTable(table->table_id)).has_value());
    guestH.client().match().mySeatInTable = 1;
    const std::string matchId = hostH.Await(hostH.client().tables().StartMatch(table->table_id));
    ASSERT_TRUE(hostH.RunUntil([&] { return guestH.client().matchID == matchId && hostH.client().matchID == matchId; },
                               5));

    // The table's options, as its lobby sets them.
    Init::isOnline = true;
    Init::roundCount = table->round_count;
    Init::hasChat = table->hasChat();
    Init::hasEmoji = table->hasEmoji();
    Seat host(hostH), guest(guestH);
    host.Open();
    guest.Open();
    ASSERT_TRUE(hostH.RunUntil(
        [&] {
            return host.online->myPlace() == 1 && guest.online->myPlace() == 2 && host.HudOf(2).playerIndex() == 2 &&
                   guest.HudOf(1).playerIndex() == 1;
        },
        3));
    EXPECT_TRUE(host.HudOf(1).chatBtnVisible());
    EXPECT_TRUE(host.HudOf(1).emojiBtnVisible());
    EXPECT_EQ(host.chat->giftPanel()->item(0)->price(), 20) << "the server's prices";

    // A phrase from the host: on both screens at the host's panel, once.
    EmojiPanel& hostPanel = *host.chat->emojiPanel();
    hostPanel.OnBTN_OpenChatEmoji(true);
    qobject_cast<EmojiItem*>(hostPanel.items()->at(4))->OnBTN_Click();
    const QString phrase = QuickChatContent::Bundled().Phrase(1, 4);
    ASSERT_TRUE(hostH.WaitFor([&] { return guest.HudOf(1).chatTxt() == phrase && guest.HudOf(1).chatVisible(); }));
    ASSERT_TRUE(hostH.WaitFor([&] { return host.HudOf(1).chatVisible(); }));
    EXPECT_EQ(host.HudOf(1).chatTxt(), phrase);

    // An emoji back from the guest.
    EmojiPanel& guestPanel = *guest.chat->emojiPanel();
    guestPanel.OnBTN_OpenChatEmoji(false);
    qobject_cast<EmojiItem*>(guestPanel.items()->at(2))->OnBTN_Click();
    const QString emoji = QuickChatContent::Bundled().EmojiPicture(1, 2);
    ASSERT_TRUE(hostH.WaitFor([&] { return host.HudOf(2).emojiVisible() && guest.HudOf(2).emojiVisible(); }));
    EXPECT_EQ(host.HudOf(2).emojiImg(), emoji);

    // The host's gift of 20 coins to the guest's panel.
    host.HudOf(2).OnBTN_Gift();
    GiftPanel& gifts = *host.chat->giftPanel();
    EXPECT_EQ(gifts.receiverPlayer(), 2);
    gifts.OnGiftClicked(0);
    EXPECT_TRUE(gifts.sending());
    ASSERT_TRUE(hostH.RunUntil([&] { return !gifts.sending(); }, 10));
    EXPECT_FALSE(gifts.shown());
    ASSERT_TRUE(hostH.WaitFor([&] {
        return guest.ui->giftFlights()->flights()->count() == 1 && host.ui->giftFlights()->flights()->count() == 1;
    }));
    EXPECT_EQ(host.ServerCoins(), kStartCoins - 20) << "paid once: the relay's charge and the debit are one";
    EXPECT_EQ(host.HudOf(1).coinTxt(), QString::number(kStartCoins - 20));

    // 299 coins: the gift of 300 is refused with nothing sent or charged.
    host.HudOf(2).OnBTN_Gift();
    gifts.OnGiftClicked(4);
    EXPECT_EQ(host.ui->panels()->messageTxt(), "سکه ندارید");
    EXPECT_FALSE(gifts.shown());
    hostH.Advance(GiftFlights::kFlySeconds + GiftFlights::kRestSeconds + GiftFlights::kFadeSeconds + 0.2);
    EXPECT_EQ(host.ServerCoins(), kStartCoins - 20);

    for (Seat* seat : {&host, &guest}) {
        EXPECT_EQ(seat->chats, 2) << "each relay heard once";
        EXPECT_EQ(seat->gifts, 1);
        EXPECT_EQ(seat->bubbles, 1) << "one phrase shown once";
        EXPECT_EQ(seat->ui->giftFlights()->flights()->count(), 0);
    }
    EXPECT_EQ(guest.ServerCoins(), kStartCoins) << "a gift costs the receiver nothing";
    Init::isOnline = false;
}

}  // namespace
}  // namespace hokm::client
