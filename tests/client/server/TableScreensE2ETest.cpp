// The custom-table screens (creation, browser, private join, lobby) driven
// as a player would, against a real hokm-server on a free loopback port.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "ClientHarness.h"
#include "ServerProcess.h"
#include "client/account/WalletState.h"
#include "client/localization/LocalizationManager.h"
#include "client/online/MatchMembership.h"
#include "client/shell/Init.h"
#include "client/tables/PanelTableCreate.h"
#include "client/tables/PrivateTable.h"
#include "client/tables/TableLobby.h"
#include "client/tables/TableService.h"
#include "client/tables/Tables.h"

namespace hokm::client {
namespace {

using testing::ClientHarness;
using testing::HarnessOptions;

// Takes the port and key from the running server, so the tests start the server first. Players in
// one test pass different device ids, which keeps them separate users.
HarnessOptions For(const e2e::ServerProcess& server, std::string deviceId) {
    HarnessOptions options;
    options.port = server.Port();
    options.serverKey = QString::fromStdString(server.ServerKey());
    options.deviceId = std::move(deviceId);
    return options;
}

// One player's menu: the table screens, what the menu panels were asked to show.
struct Player {
    // With sameClockAs the new harness is built on the other player's, so game time advances for
    // both together and delays can be compared between players.
    Player(const e2e::ServerProcess& server, std::string device, Player* sameClockAs = nullptr)
        : h(sameClockAs ? std::make_unique<ClientHarness>(For(server, device), *sameClockAs->h)
                        : std::make_unique<ClientHarness>(For(server, device))) {}

    // Brings the client to the menu, loads its wallet and then builds the screens. It must run
    // before the screens are used, since they are null until then. It returns void because the
    // ASSERT macros need that.
    void Start() {
        h->client().StartUp();
        ASSERT_TRUE(h->RunUntil([&] { return h->init().startupResult() == Init::Menu; }, 10));
        ASSERT_TRUE(h->Await(h->client().GetWallet()).has_value());
        // A static value shared by the players in the process; at 1, a table of level 2 is already
        // too high for them.
        Init::myLevel = 1;  // the menu computes it when it opens
        TablePanelServices s;
        s.scheduler = &h->scheduler();
        s.client = &h->client();
        s.panels = MenuPanels{[this](bool show) { loading = show; },
                              [this](const QString& message) { messages.push_back(message); }};
        s.cardDesign = [] { return 3; };
        // Looks up lobby when it is called, not here, so it can be handed to the screens before
        // the lobby exists.
        s.openLobby = [this](const TableData& table) { lobby->Open(table); };
        create = std::make_unique<PanelTableCreate>(s);
        browser = std::make_unique<Tables>(s);
        privateJoin = std::make_unique<PrivateTable>(s);
        lobby = std::make_unique<TableLobby>(
            s, TableLobby::Hooks{[this](const QString& text) { clipboard = text; },
                                 [this](const QString& text) { toasts.push_back(text); }, {}});
    }
    // Reads the client's own copy of the wallet; to see what the server holds, await GetWallet
    // first.
    int Coins() { return h->client().myWallet()->coins(); }

    // Declared before the screens so that it is destroyed after them: they hold pointers to its
    // scheduler and client.
    std::unique_ptr<ClientHarness> h;
    std::unique_ptr<PanelTableCreate> create;
    std::unique_ptr<Tables> browser;
    std::unique_ptr<PrivateTable> privateJoin;
    std::unique_ptr<TableLobby> lobby;
    bool loading = false;
    QStringList messages;
    QString clipboard;
    QStringList toasts;
};

// Expected messages are looked up by key, so the checks do not depend on the wording of the texts.
QString Text(const char* key) { return LocalizationManager::Text(key); }

TEST(TableScreensE2ETest, TheCreationPanelsTermsFollowTheirRules) {
    // Empty services are enough, because these steps change the panel's terms and never create a
    // table.
    PanelTableCreate panel(TablePanelServices{});
    panel.Open(true);
    EXPECT_EQ(panel.enterance(), 100);
    EXPECT_EQ(panel.reward(), 150);
    panel.OnBTN_Enterance(false);
    EXPECT_EQ(panel.enterance(), 100) << "the fee never drops below 100";
    // Each press moves the fee by 100 and the reward stays at one and a half times the fee: 100 to
    // 300 gives 450.
    panel.OnBTN_Enterance(true);
    panel.OnBTN_Enterance(true);
    EXPECT_EQ(panel.reward(), 450) << "fee 300";
    panel.OnBTN_Enterance(false);
    EXPECT_EQ(panel.enterance(), 200);
    // Ten presses are more than the range needs, so both loops end at a limit: 7 at the top, 1 at
    // the bottom.
    for (int i = 0; i < 10; ++i) panel.OnBTN_Round(true);
    EXPECT_EQ(panel.rounds(), 7);
    for (int i = 0; i < 10; ++i) panel.OnBTN_Round(false);
    EXPECT_EQ(panel.rounds(), 1);
    panel.OnBTN_Lvl(false);
    EXPECT_EQ(panel.lvl(), 1);
    panel.OnBTN_Lvl(true);
    // Switched on here to see what survives: the next Open(true) resets rounds and level but keeps
    // this choice.
    panel.OnBTN_Chat();
    panel.Open(true);
    EXPECT_EQ(panel.rounds(), 3) << "opening again resets the rounds and the level";
    EXPECT_EQ(panel.lvl(), 1);
    EXPECT_TRUE(panel.hasChat()) << "a public table keeps its last options";
    EXPECT_FALSE(panel.hasEmoji());

    panel.Open(false);
    EXPECT_EQ(panel.enterance(), 0);
    EXPECT_EQ(panel.reward(), 0);
    EXPECT_TRUE(panel.hasChat() && panel.hasEmoji() && panel.hasBor()) << "a private table has every option";
    // Lowering must not lift the fee to the public minimum of 100; a private table may stay at 0.
    panel.OnBTN_Enterance(false);
    EXPECT_EQ(panel.enterance(), 0) << "a private table's fee of 0 stays until raised";
    // Public options are remembered apart from the private ones: chat is on from the earlier
    // press, while bor was on only for the private table.
    panel.Open(true);
    EXPECT_TRUE(panel.hasChat());
    EXPECT_FALSE(panel.hasBor()) << "the private table's options do not carry over";
}

TEST(TableScreensE2ETest, PrivateTablesAreRefusedWithoutTheirFeeAndFoundByNumberWithLeadingZeros) {
    // The listed designs include 3, the one that every Player's cardDesign returns and that the
    // lobby is expected to show below.
    e2e::ServerProcess server(nlohmann::json::parse(R"({"economy": {"free_card_designs": ["0", "3"]}})"));
    server.Start();
    Player host(server, "device-host");
    host.Start();
    Player guest(server, "device-guest", &host);
    guest.Start();

    // A new player has 1000 coins, so this leaves 150, less than the 200 that a private table
    // costs.
    ASSERT_TRUE(host.h->Await(host.h->client().Wallet_Update(-850, 0, 0)).success);
    host.create->Open(false);
    host.h->Await(host.create->CreateTable());
    EXPECT_EQ(host.messages.value(0), Text("tables.notEnoughCoins")) << "150 coins";
    EXPECT_FALSE(host.lobby->shown());
    // Fetched again so that the 150 below is the server's figure and not a copy the client never
    // updated.
    ASSERT_TRUE(host.h->Await(host.h->client().GetWallet()).has_value());
    EXPECT_EQ(host.Coins(), 150) << "nothing charged";

    // A richer player hosts instead.
    guest.create->Open(false);
    // Raises the entrance fee from 0 to 100. This is what players pay, apart from the 200 charged
    // for creating the table.
    guest.create->OnBTN_Enterance(true);
    // Level 2 is above myLevel, so creation is refused. The panel stays usable: after the level is
    // lowered, the same terms go through.
    guest.create->OnBTN_Lvl(true);
    guest.h->Await(guest.create->CreateTable());
    EXPECT_EQ(guest.messages.value(0), Text("tables.levelTooLowToCreate"));
    guest.create->OnBTN_Lvl(false);
    guest.h->Await(guest.create->CreateTable());
    ASSERT_TRUE(guest.lobby->shown()) << guest.messages.join("|").toStdString();
    EXPECT_FALSE(guest.create->shown());
    // Taking the entrance fee of 100 as well would leave 700, and charging twice would leave 600.
    EXPECT_EQ(guest.Coins(), 1000 - 200) << "the server took the private table's fee once";
    EXPECT_EQ(guest.lobby->cardDesign(), 3);
    EXPECT_EQ(guest.lobby->enterance(), 100);
    EXPECT_EQ(guest.lobby->reward(), 150);
    EXPECT_TRUE(guest.lobby->isOwner());
    EXPECT_EQ(guest.lobby->seats()[0].isMe, true);
    EXPECT_EQ(guest.lobby->seats()[1].displayName, "...");
    // Starting needs a second player and changing teams a third, so both buttons are off while the
    // host sits alone.
    EXPECT_FALSE(guest.lobby->startBtn());
    EXPECT_FALSE(guest.lobby->changeTeamBtn1());

    guest.lobby->OnBTN_CopyNum();
    EXPECT_EQ(guest.clipboard, guest.lobby->numTxt());
    EXPECT_EQ(guest.toasts.value(0), Text("tables.numberCopied").arg(guest.lobby->numTxt()));

    // The host has 150 coins: enough for the fee of 100, not for a table of his own.
    host.privateJoin->Show();
    // Message 0 came from the refused creation, so the two failed searches add messages 1 and 2.
    // The final count of 3 depends on nothing else being reported.
    host.privateJoin->SetTableNum("");
    host.h->Await(host.privateJoin->SearchAndJoin());
    EXPECT_EQ(host.messages.value(1), Text("tables.enterNumber"));
    host.privateJoin->SetTableNum("999999999");
    host.h->Await(host.privateJoin->SearchAndJoin());
    EXPECT_EQ(host.messages.value(2), Text("tables.notFound"));
    host.privateJoin->SetTableNum("000" + guest.lobby->numTxt());
    host.h->Await(host.privateJoin->SearchAndJoin());
    ASSERT_TRUE(host.lobby->shown()) << host.messages.join(" | ").toStdString();
    EXPECT_FALSE(host.privateJoin->shown());
    EXPECT_FALSE(host.lobby->isOwner());
    EXPECT_TRUE(host.lobby->seats()[1].isMe);
    EXPECT_EQ(host.h->client().match().mySeatInTable, 1);
    // The guest learns of the join through a server notification, so the state has to be waited
    // for and cannot be checked at once.
    ASSERT_TRUE(guest.h->WaitFor([&] { return guest.lobby->startBtn(); })) << "a second player: the host may start";
    ASSERT_TRUE(guest.h->WaitFor([&] { return guest.lobby->seats()[1].filled; }));

    // The exit button only opens the confirmation; the table is left when ExitConfirmed runs.
    guest.lobby->OnBTN_Exit();
    EXPECT_TRUE(guest.lobby->exitPanel());
    guest.h->Await(guest.lobby->ExitConfirmed());
    EXPECT_FALSE(guest.lobby->shown());
    EXPECT_FALSE(guest.lobby->exitPanel());
    ASSERT_TRUE(host.h->WaitFor([&] { return !host.lobby->shown(); })) << "101 closes the lobby";
    EXPECT_EQ(host.messages.size(), 3) << "without a message";
}

TEST(TableScreensE2ETest, TheBrowserListsPublicTablesSearchesFiltersAndJoins) {
    e2e::ServerProcess server(nlohmann::json::parse(R"({"economy": {"free_card_designs": ["0", "3"]}})"));
    server.Start();
    Player a(server, "device-a");
    a.Start();
    Player b(server, "device-b", &a);
    b.Start();
    Player c(server, "device-c", &a);
    c.Start();

    // a hosts a five-round table with bor, b a three-round one without options; c browses.
    a.create->Open(true);
    // Two presses take the rounds from the default 3 to 5, which tells this table apart from b's
    // in the filter cases.
    a.create->OnBTN_Round(true);
    a.create->OnBTN_Round(true);
    a.create->OnBTN_Bor();
    a.h->Await(a.create->CreateTable());
    ASSERT_TRUE(a.lobby->shown());
    b.create->Open(true);
    b.h->Await(b.create->CreateTable());
    ASSERT_TRUE(b.lobby->shown());

    c.browser->Show();
    ASSERT_TRUE(c.h->WaitFor([&] { return c.browser->cards().size() == 2; }));
    // Copied, because the filters below change the card list while the ID is still needed for the
    // join. The table made first stands at index 1, behind b's newer one.
    const TableCard first = c.browser->cards()[1];
    EXPECT_EQ(first.numTxt, a.lobby->numTxt()) << "newest first";
    EXPECT_EQ(first.round, 5);
    EXPECT_TRUE(first.hasBor);
    EXPECT_EQ(first.joined, 1);

    struct Case {
        // A 0 leaves that filter out; yes and no demand that the option is on or off.
        int rounds, bor, chat, emoji;
        QString search;
        int expected;
    };
    const QString aNumber = a.lobby->numTxt();
    // Filters and search must all match: 5 rounds with bor finds a's table, but 3 rounds with a's
    // number finds none. Emoji off fits both tables. The last row clears everything, so the panel
    // check starts from the full list.
    for (const Case& k : {Case{5, TableFilter::yes, 0, 0, "", 1}, Case{5, TableFilter::no, 0, 0, "", 0},
                          Case{0, 0, TableFilter::yes, 0, "", 0}, Case{0, 0, 0, TableFilter::no, "", 2},
                          Case{0, 0, 0, 0, "00" + aNumber, 1}, Case{0, 0, 0, 0, "12", 0},
                          Case{3, 0, 0, 0, aNumber, 0}, Case{0, 0, 0, 0, "", 2}}) {
        c.browser->ApplyFilters(k.rounds, k.bor, k.chat, k.emoji);
        c.browser->SetSearch(k.search);
        EXPECT_EQ(c.browser->cards().size(), k.expected) << k.rounds << " " << k.bor << " " << k.search.toStdString();
    }
    // Argument 1 selects the 5-round choice, and OnBTN_Set applies it to the list; a's table is
    // the one that remains.
    c.browser->filters()->OnClick_RoundBtn(1);
    c.browser->filters()->OnBTN_Set();
    ASSERT_EQ(c.browser->cards().size(), 1) << "the panel's 5 rounds";
    c.browser->filters()->OnBTN_RemoveAllFilter();
    ASSERT_EQ(c.browser->cards().size(), 2);

    c.h->Await(c.browser->Join(first.ID));
    ASSERT_TRUE(c.lobby->shown());
    EXPECT_FALSE(c.browser->shown()) << "joining hides the browser";
    ASSERT_TRUE(a.h->WaitFor([&] { return a.lobby->startBtn(); }));
    EXPECT_FALSE(a.lobby->changeTeamBtn1()) << "two players";

    // b leaves his own table and joins a's: three players, the host may move his partner.
    b.h->Await(b.lobby->ExitConfirmed());
    b.browser->Show();
    // Waits until b's own table has gone from the list, so that card 0 can only be a's.
    ASSERT_TRUE(b.h->WaitFor([&] { return b.browser->cards().size() == 1; }));
    b.h->Await(b.browser->Join(b.browser->cards()[0].ID));
    ASSERT_TRUE(b.lobby->shown());
    ASSERT_TRUE(a.h->WaitFor([&] { return a.lobby->changeTeamBtn1(); }));
    EXPECT_FALSE(a.lobby->changeTeamBtn2());
    EXPECT_FALSE(c.lobby->changeTeamBtn1()) << "only the host";
    EXPECT_EQ(b.h->client().match().mySeatInTable, 2);
    // b sits in slot 2, and changeTeamSeat1 names the seat the first button acts on; the move puts
    // him in slot 3.
    a.h->Await(a.lobby->ChangeTeam(a.lobby->changeTeamSeat1()));
    ASSERT_TRUE(b.h->WaitFor([&] { return b.h->client().match().mySeatInTable == 3; })) << "103 moves b to slot 3";
    EXPECT_TRUE(b.lobby->seats()[3].isMe);

    // The host starts: each seated player joins the match after 300 ms per slot.
    a.h->Await(a.lobby->Start());
    ASSERT_TRUE(a.h->WaitFor([&] { return !a.h->client().matchID.empty(); }));
    // c in slot 1 is due after 300 ms and b in slot 3 after 900 ms. The run stops as soon as c has
    // joined, so b must still be without a match.
    ASSERT_TRUE(c.h->RunUntil([&] { return !c.h->client().matchID.empty(); }, 1));
    EXPECT_TRUE(b.h->client().matchID.empty()) << "slot 3 is the last to join";
    ASSERT_TRUE(b.h->RunUntil([&] { return !b.h->client().matchID.empty(); }, 2));
    EXPECT_EQ(b.h->client().matchID, a.h->client().matchID);
}

}  // namespace
}  // namespace hokm::client
