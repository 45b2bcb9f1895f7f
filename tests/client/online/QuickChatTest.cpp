// The in-game quick chat and gifts against a scripted stand-in server: the
// saved list, what a pick sends and that only the server's relay shows it,
// the client's side of the relay limit, the gift panel's receiver, price
// and refusal, gifts flying across the table, and the content itself.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "OnlineFixture.h"
#include "client/account/WalletState.h"
#include "client/localization/LocalizationManager.h"
#include "client/online/EmojiItem.h"
#include "client/online/EmojiPanel.h"
#include "client/online/GiftItem.h"
#include "client/online/GiftPanel.h"
#include "client/online/QuickChat.h"
#include "client/platform/AppServices.h"
#include "client/platform/ObjectListModel.h"
#include "client/shell/Init.h"
#include "client/table/GiftFlight.h"
#include "client/table/GiftFlights.h"
#include "client/table/PlayerHud.h"
#include "client/table/PlayerPanels.h"
#include "client/table/QuickChatContent.h"
#include "client/table/TablePanels.h"
#include "platform/MemoryPrefs.h"
#include "platform/Prefs.h"

namespace hokm::client::testing {
namespace {

// Drives the chat and gift panels the way a player would and checks both ends: the requests
// recorded by the scripted server and the state of the table's panels. A pick travels from a panel
// through QuickChat to the server as a message, and nothing appears until Relay feeds a server
// event back in. The cases share one fixture, which seats the user in place 3 and lets time pass
// only through Advance or the harness's waits. A derived fixture changes the server's
// configuration before start, and the last test reads the bundled content with no table at all.
constexpr int kChatOp = 4;
constexpr int kGiftOp = 6;
// Places run from 1 to 4, and a place shows at screen position (place - kMe + 4) % 4. With 3 here,
// places 3, 4, 1 and 2 show at positions 0, 1, 2 and 3. The tests write those positions as plain
// numbers, so changing this value means reworking them.
constexpr int kMe = 3;

const QuickChatContent& Content() { return QuickChatContent::Bundled(); }

class QuickChatTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        Init::hasChat = Init::hasEmoji = true;
        QuickChat::Services services{&h.scheduler(), &h.prefs(), &h.client()};
        chat = std::make_unique<QuickChat>(services);
        chat->setUiManager(ui.get());
        // Dealt last, once chat is attached to the table view; the cases below count on the user
        // sitting in place 3 from here on.
        DealRound(kMe, 1);
    }
    // Releases chat while the fixture's ui and h, which it was given, still exist.
    void TearDown() override { chat.reset(); }

    EmojiPanel& panel() { return *chat->emojiPanel(); }
    GiftPanel& gifts() { return *chat->giftPanel(); }
    // Looks up the current list by row, so the same row gives another item after a tab change or a
    // reopening; fetch it again rather than keep the pointer.
    EmojiItem* Item(int row) { return qobject_cast<EmojiItem*>(panel().items()->at(row)); }
    PlayerHud& Hud(int position) { return ui->players()->hud(position); }
    void Relay(const Json& data) { Event(data.dump()); }
    // Scripts the balance first and then reads the wallet, because the client's own copy changes
    // only once the reply has arrived. The last check makes sure that copy holds the amount the
    // price comparison will use.
    void SetCoins(int coins) {
        server.SetProcedure("get_wallet_balance", QString(R"({"success":true,"coins":%1,"bors":4})").arg(coins));
        ASSERT_TRUE(h.Await(h.client().GetWallet()).has_value());
        ASSERT_EQ(h.client().myWallet()->coins(), coins);
    }

    std::unique_ptr<QuickChat> chat;
};

TEST_F(QuickChatTest, FavouritesAreKeptPerItemAndTheSavedTabOpensFirstOnceOneExists) {
    panel().OnBTN_OpenChatEmoji(true);
    EXPECT_TRUE(panel().shown());
    EXPECT_EQ(panel().currentTab(), 1) << "nothing saved: tab 1";
    EXPECT_EQ(panel().items()->count(), Content().PhraseCount(1));

    panel().OnBTN_ChangeTab(2);
    EmojiItem* third = Item(3);
    ASSERT_NE(third, nullptr);
    // An item's id is its tab, a dash and its row counted from 0, so row 3 of tab 2 is 2-3. The
    // favourite is stored under that id with chat in front.
    EXPECT_EQ(third->itemId(), "2-3");
    third->OnBTN_ToggleSave();
    EXPECT_EQ(h.prefs().GetInt("chat2-3"), 1);
    EXPECT_TRUE(third->isSaved());
    panel().TogglePanel();

    panel().OnBTN_OpenChatEmoji(true);
    // The opening tab is picked when the panel opens, so the panel had to be closed and opened
    // again for the new favourite to count.
    EXPECT_EQ(panel().currentTab(), EmojiPanel::kSavedTab);
    ASSERT_EQ(panel().items()->count(), 1);
    EXPECT_EQ(Item(0)->chatTxt(), Content().Phrase(2, 3));
    EXPECT_TRUE(Item(0)->isInSavedList());
    EXPECT_FALSE(panel().savedEmpty());
    // Phrases and emoji keep their favourites apart.
    panel().OnBTN_OpenChatEmoji(false);
    EXPECT_EQ(panel().currentTab(), 1);
    EXPECT_FALSE(Item(0)->img().isEmpty());

    panel().OnBTN_OpenChatEmoji(true);
    Item(0)->OnBTN_ToggleSave();
    EXPECT_TRUE(Item(0)->hidden()) << "unsaved on the saved tab: hidden at once";
    // The default of -1 tells a stored 0 from a missing key: removing a favourite writes 0 and
    // leaves the key in place.
    EXPECT_EQ(h.prefs().GetInt("chat2-3", -1), 0);
    EXPECT_TRUE(panel().savedEmpty());
    // Saving on a list tab keeps the item shown either way.
    panel().OnBTN_ChangeTab(1);
    Item(0)->OnBTN_ToggleSave();
    Item(0)->OnBTN_ToggleSave();
    EXPECT_FALSE(Item(0)->hidden());
}

TEST_F(QuickChatTest, APickIsSentAndShownOnlyWhenTheServerRelaysIt) {
    panel().OnBTN_OpenChatEmoji(true);
    Item(4)->OnBTN_Click();
    EXPECT_FALSE(panel().shown());
    const auto sent = SentWithOp(kChatOp);
    ASSERT_EQ(sent.size(), 1u);
    // The picked id 1-4 goes out split into tab 1 and id 4, with the sender's place added.
    EXPECT_EQ(sent[0].body, (Json{{"id", 4}, {"isChat", true}, {"tab", 1}, {"player", kMe}}));
    EXPECT_FALSE(Hud(0).chatVisible()) << "nothing is shown before the relay";

    // The sender's own phrase also comes back through the relay, and it appears at position 0 only
    // then.
    Relay({{"eventName", "chat"}, {"id", 4}, {"isChat", true}, {"tab", 1}, {"player", kMe}});
    EXPECT_TRUE(Hud(0).chatVisible());
    EXPECT_EQ(Hud(0).chatTxt(), Content().Phrase(1, 4));
    // Place 1 sits at screen position 2 for the user in place 3.
    Relay({{"eventName", "chat"}, {"id", 0}, {"isChat", false}, {"tab", 2}, {"player", 1}});
    EXPECT_TRUE(Hud(2).emojiVisible());
    EXPECT_EQ(Hud(2).emojiImg(), Content().EmojiPicture(2, 0));
    // A tab of no list shows an empty bubble; a sender of no seat nothing.
    Relay({{"eventName", "chat"}, {"id", 1}, {"isChat", true}, {"tab", 7}, {"player", 4}});
    EXPECT_TRUE(Hud(1).chatVisible());
    EXPECT_EQ(Hud(1).chatTxt(), "");
    Relay({{"eventName", "chat"}, {"id", 1}, {"isChat", true}, {"tab", 1}, {"player", 9}});
    // Positions 0, 1 and 2 have each shown a bubble by now, so waiting just past the bubble time
    // also proves that phrases and emoji hide by themselves.
    Advance(PlayerHud::kBubbleSeconds + 0.05);
    for (int p = 0; p < 4; ++p) EXPECT_FALSE(Hud(p).chatVisible() || Hud(p).emojiVisible()) << p;
}

TEST_F(QuickChatTest, ChatAndGiftsShareTheServersRelayLimitOnTheClient) {
    // Enough coins to keep the wallet out of it: a gift refused for lack of coins closes the
    // panel, while one refused by the limit leaves it open.
    SetCoins(500);
    panel().OnBTN_OpenChatEmoji(false);
    // Calls the handler directly, since a click on an item closes the panel. These sends use up
    // the whole burst with no time passing, so the next one is refused.
    for (int i = 0; i < RelayThrottle::kBurst; ++i) panel().OnClickChatEmojiBtn(false, "1-" + QString::number(i));
    EXPECT_FALSE(ui->panels()->messagePanel());
    panel().OnClickChatEmojiBtn(false, "1-5");
    EXPECT_TRUE(ui->panels()->messagePanel());
    EXPECT_EQ(ui->panels()->messageTxt(), LocalizationManager::Text("quickchat.slowDown"));
    // The gift is tried while the chat messages have the limit used up, which shows that both
    // kinds draw on one allowance.
    Hud(1).OnBTN_Gift();
    gifts().OnGiftClicked(0);
    EXPECT_TRUE(gifts().shown()) << "a gift past the limit is not sent; the panel stays";
    EXPECT_EQ(SentWithOp(kChatOp).size(), static_cast<std::size_t>(RelayThrottle::kBurst));
    EXPECT_TRUE(SentWithOp(kGiftOp).empty());
    EXPECT_EQ(server.Count("POST /v2/rpc/update_wallet"), 0);

    // One more relay per second.
    Advance(RelayThrottle::kIntervalSeconds);
    panel().OnClickChatEmojiBtn(true, "3-2");
    // The interval gives back a single send, which the line above has taken, so this one is
    // refused and the total stays at kBurst + 1.
    panel().OnClickChatEmojiBtn(true, "3-3");
    EXPECT_EQ(SentWithOp(kChatOp).size(), static_cast<std::size_t>(RelayThrottle::kBurst + 1));
    // An item without an id does nothing.
    panel().OnClickChatEmojiBtn(true, "");
    EXPECT_EQ(SentWithOp(kChatOp).size(), static_cast<std::size_t>(RelayThrottle::kBurst + 1));
}

TEST_F(QuickChatTest, AGiftGoesToTheTappedPanelsPlaceAndIsPaidOnceOrRefusedWhenCoinsAreShort) {
    const int price = gifts().item(2)->price();
    // Exactly the price, the lowest balance that must still pay; the second half of the test tries
    // one coin less.
    SetCoins(price);
    server.SetProcedure("update_wallet", R"({"success":true,"coins":0,"bors":4})");
    // Screen position 1 shows place 4 to the user in place 3.
    Hud(1).OnBTN_Gift();
    EXPECT_TRUE(gifts().shown());
    EXPECT_EQ(gifts().receiverPlayer(), 4);
    gifts().item(2)->OnBTN_Click();
    // The payment waits for the server's reply, so the requests are counted only after sending has
    // ended.
    ASSERT_TRUE(h.RunUntil([&] { return !gifts().sending(); }, 5));
    const auto sent = SentWithOp(kGiftOp);
    ASSERT_EQ(sent.size(), 1u) << "coins equal to the price pay for it";
    EXPECT_EQ(sent[0].body, (Json{{"id", 2}, {"from", kMe}, {"to", 4}}));
    const auto debits = server.RequestsTo("POST /v2/rpc/update_wallet");
    ASSERT_EQ(debits.size(), 1u);
    // The request body is a JSON string that itself holds JSON, hence the two parses. The amount
    // is signed, and a debit is negative.
    const Json debit = Json::parse(Json::parse(debits[0].body.toStdString()).get<std::string>());
    EXPECT_EQ(debit["CoinAmount"], -price);
    EXPECT_FALSE(gifts().shown());
    EXPECT_EQ(Hud(0).coinTxt(), "0") << "the user's panel shows the wallet after the gift";

    SetCoins(Content().gifts()[0].price - 1);
    // Position 3 shows place 2, as (2 - 3 + 4) % 4 is 3.
    Hud(3).OnBTN_Gift();
    EXPECT_EQ(gifts().receiverPlayer(), 2);
    gifts().OnGiftClicked(0);
    EXPECT_EQ(ui->panels()->messageTxt(), LocalizationManager::Text("gift.noCoins"));
    EXPECT_FALSE(gifts().shown());
    EXPECT_EQ(SentWithOp(kGiftOp).size(), 1u) << "one coin short: nothing sent";
    // The count of 1 is the debit from the first gift; the refused one added none.
    EXPECT_EQ(server.Count("POST /v2/rpc/update_wallet"), 1) << "nor charged";
}

TEST_F(QuickChatTest, ARelayedGiftFliesFromTheSendersPanelToTheReceiversAndGoes) {
    ObjectListModel& flights = *ui->giftFlights()->flights();
    Relay({{"eventName", "gift"}, {"id", 5}, {"from", 1}, {"to", kMe}});
    ASSERT_EQ(flights.count(), 1);
    auto* flight = qobject_cast<GiftFlight*>(flights.at(0));
    // Place 1 is at position 2 and the user at 0, so the flight's ends are the centres of those
    // two panels.
    EXPECT_EQ(flight->from(), Hud(2).centre());
    EXPECT_EQ(flight->to(), Hud(0).centre());
    EXPECT_EQ(flight->picture(), Content().GiftPicture(5));
    Advance(GiftFlights::kFlySeconds + 0.02);
    EXPECT_DOUBLE_EQ(flight->progress(), 1.0);
    // Full progress with fade still at 1 is the rest at the receiver's panel; the fade starts
    // after that, and the flight then leaves the list.
    EXPECT_DOUBLE_EQ(flight->fade(), 1.0);
    Advance(GiftFlights::kRestSeconds + GiftFlights::kFadeSeconds + 0.05);
    EXPECT_EQ(flights.count(), 0);
    // No gift of that id, or no seat: nothing flies.
    Relay({{"eventName", "gift"}, {"id", 40}, {"from", 1}, {"to", 2}});
    Relay({{"eventName", "gift"}, {"id", 1}, {"from", 0}, {"to", 2}});
    EXPECT_EQ(flights.count(), 0);
}

class ServerGiftPricesTest : public QuickChatTest {
protected:
    // The configuration is scripted in the constructor because GoogleTest runs it before SetUp,
    // where the client and chat are set up. Prices are matched to gifts by their place in the
    // list.
    ServerGiftPricesTest() {
        server.SetProcedure("read_config",
                            R"({"online":true,"public_table":true,"private_table":true,"chat":true,)"
                            R"("table_vip":false,"forceVer":0,"table_configs":"3-100-180-10-20-1-5",)"
                            R"("gift_prices":[35,0,"x",70]})");
    }
};

TEST_F(ServerGiftPricesTest, ThePanelShowsTheServersPricesAndLeavesOutGiftsWithoutOne) {
    std::vector<std::pair<int, int>> shown;
    for (GiftItem* item : gifts().items()->itemsAs<GiftItem>()) shown.emplace_back(item->index(), item->price());
    // The 0 and the text entry give no usable price, and gifts past the end of the list have none
    // at all. Gift 3 keeps its index although it is now the second item, since the index is the id
    // sent to the server.
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{0, 35}, {3, 70}}));
}

TEST(QuickChatContentTest, EveryPhraseHasBothLanguagesAndEveryPictureIsBundled) {
    AppServices services(std::make_unique<hokm::MemoryPrefs>());
    const QuickChatContent& content = QuickChatContent::Bundled();
    auto bundled = [](const QString& url) {
        // Dropping the first three letters turns qrc:/x into :/x, the form in which QImage opens a
        // Qt resource; an image that is missing or can't be decoded comes out null.
        return url.startsWith("qrc:") && !QImage(url.mid(3)).isNull();
    };
    for (int tab = 1; tab <= QuickChatContent::kTabs; ++tab) {
        EXPECT_GE(content.PhraseCount(tab), 8) << tab;
        EXPECT_GE(content.EmojiCount(tab), 8) << tab;
        for (int i = 0; i < content.PhraseCount(tab); ++i)
            for (int language : {0, 1})
                EXPECT_FALSE(LocalizationManager::GetLocalizedValue(content.PhraseKey(tab, i), language).isEmpty())
                    << content.PhraseKey(tab, i).toStdString() << " in " << language;
        for (int i = 0; i < content.EmojiCount(tab); ++i)
            EXPECT_TRUE(bundled(content.EmojiPicture(tab, i))) << content.EmojiPicture(tab, i).toStdString();
    }
    ASSERT_FALSE(content.gifts().empty());
    for (const QuickChatContent::Gift& gift : content.gifts()) {
        EXPECT_TRUE(bundled(gift.picture)) << gift.picture.toStdString();
        EXPECT_GT(gift.price, 0);
    }
    // Tabs count from 1 and items from 0, so tab 0 and an index equal to the count lie just
    // outside the range; both give an empty string.
    EXPECT_EQ(content.PhraseKey(0, 0), "");
    EXPECT_EQ(content.EmojiPicture(1, content.EmojiCount(1)), "");
}

}  // namespace
}  // namespace hokm::client::testing
