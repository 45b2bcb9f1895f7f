// Plays an online game on the real window system against a hokm-server it
// starts (fresh data folder, free loopback port, quick computer players) and
// saves the window at its moments as PNGs in a folder:
// hokm-online-screenshot [folder]: search.png (the search under way),
// found.png (the players found, the countdown), trick.png (an online trick
// under way), chat.png (the quick-chat panel), bubble.png (the phrase
// shown), gifts.png (the gift panel), gift.png (a gift in flight),
// disconnected.png (the disconnection panel after a cut) and
// end.png (the settled end panel). Run it under xvfb-run.
// hokm-online-screenshot --with-person [folder]: a game with a second app as
// the other person: person.png (the table with that person's friend-request
// button), person-end.png (the end panel's rows with theirs) and
// person-asked.png (after the row's button was pressed).
// hokm-online-screenshot --rejoin [folder]: a game with a second app; this
// app's network is cut, the other app goes away meanwhile, and after the
// retry rejoined.png shows the table rebuilt from the server's game state,
// the other person's panel reconnecting though this app missed the news.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <cstdio>

#include "../../e2e/ServerProcess.h"
#include "OnlineDriver.h"
#include "OtherPlayer.h"
#include "TcpRelay.h"
#include "client/online/OnlineManager.h"
#include "client/server/HokmClient.h"
#include "client/shell/AppBootstrap.h"
#include "client/shell/Init.h"
#include "client/table/CardContainer.h"
#include "client/table/EndGamePanel.h"
#include "client/table/PlayerHud.h"
#include "client/table/PlayerPanels.h"
#include "client/table/TableCards.h"
#include "client/table/GiftFlights.h"
#include "client/table/PlayerHud.h"
#include "client/table/PlayerPanels.h"
#include "client/table/TablePanels.h"
#include "client/platform/ObjectListModel.h"
#include "client/table/UIManager.h"
#include "platform/MemoryPrefs.h"

namespace {

using hokm::client::OnlineDriver;

bool Save(hokm::client::AppBootstrap& app, const QString& folder, const char* name) {
    const QString path = folder + "/" + name + ".png";
    const QImage shot = app.window()->grabWindow();
    const bool saved = shot.save(path);
    std::printf("%s %s\n", saved ? "saved" : "cannot save", qPrintable(path));
    return saved;
}

int Fail(const char* what, const OnlineDriver& driver) {
    std::fprintf(stderr, "stopped at %s %s\n", what, qPrintable(driver.failure));
    return 1;
}

bool Started(hokm::client::AppBootstrap& app) {
    QStringList problems;
    if (app.Start(&problems)) return true;
    std::fprintf(stderr, "cannot start: %s\n", qPrintable(problems.join("; ")));
    return false;
}

// The other person's panel on the table, and their end row with its button.
int PlayWithAPerson(const hokm::e2e::ServerProcess& server, const QString& folder) {
    using namespace hokm::client;
    AppBootstrap app(OnlineDriver::Against(server), std::make_unique<hokm::MemoryPrefs>());
    if (!Started(app)) return 1;
    OnlineDriver driver(app);
    // Its own device: the same machine's id would make it this player.
    const auto other = driver.SearchWithAnotherApp(server, HOKM_BINARY, "0f2e0f2e0f2e0f2e0f2e0f2e0f2e0f2e");
    if (!other) return Fail("the other person", driver);
    if (!driver.AwaitTheDeal()) return Fail("the deal", driver);
    auto personShown = [&] {
        for (int p = 1; p < 4; ++p)
            if (driver.ui()->players()->hud(p).friendBtnVisible()) return true;
        return false;
    };
    if (!driver.RunUntil(personShown, 10)) return Fail("the friend-request button", driver);
    driver.Pass(0.5);
    Save(app, folder, "person");
    if (!driver.PlayToTheEnd(30000)) return Fail("the game's end", driver);
    EndGamePanel& end = *driver.ui()->endGamePanel();
    if (!driver.RunUntil([&] { return end.settled(); }, 10)) return Fail("the settlement", driver);
    driver.Pass(2);
    Save(app, folder, "person-end");
    const char* row = end.addFriendOp1Btn() ? "addFriendButton2" : "addFriendButton3";
    if (!driver.table().ClickItem(row)) return Fail("the end row's button", driver);
    driver.Pass(0.3);
    Save(app, folder, "person-asked");
    return 0;
}

// The other person's panel after this app rejoined while both were away.
int RejoinWhileThePersonIsAway(const hokm::e2e::ServerProcess& server, const QString& folder) {
    using namespace hokm::client;
    hokm::client::testing::TcpRelay relay(server.Port());
    AppBootstrap app(OnlineDriver::Against(server, relay.port()), std::make_unique<hokm::MemoryPrefs>());
    if (!Started(app)) return 1;
    OnlineDriver driver(app);
    auto other = driver.SearchWithAnotherApp(server, HOKM_BINARY, "0f2e0f2e0f2e0f2e0f2e0f2e0f2e0f2e");
    if (!other) return Fail("the other person", driver);
    if (!driver.AwaitTheDeal()) return Fail("the deal", driver);
    int person = -1;
    auto personShown = [&] {
        for (int p = 1; p < 4; ++p)
            if (!driver.ui()->players()->hud(p).isBot() && !driver.ui()->players()->hud(p).thisProfile().userId.isEmpty())
                person = p;
        return person > 0;
    };
    if (!driver.RunUntil(personShown, 10)) return Fail("the other person's panel", driver);
    if (!driver.RunUntil([&] { return !driver.Step() || driver.cardsPlayed >= 1; }, 300)) return Fail("a card", driver);
    relay.SetRefusing(true);
    relay.CutAll();
    if (!driver.RunUntil([&] { return driver.ui()->panels()->dcPanel(); }, 5)) return Fail("the cut", driver);
    // The other app goes while this one is away: its news does not reach this app.
    other.reset();
    driver.Pass(2);
    relay.SetRefusing(false);
    if (!driver.RunUntil([&] { return HokmClient::instance()->socketConnected(); }, 10)) return Fail("the reconnection", driver);
    if (!driver.table().ClickItem("retryButton")) return Fail("the retry", driver);
    const PlayerHud& hud = driver.ui()->players()->hud(person);
    if (!driver.RunUntil([&] { return hud.connectionState() != PlayerHud::Connected; }, 20))
        return Fail("the rebuilt panel", driver);
    driver.Pass(0.6);
    Save(app, folder, "rejoined");
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication qapp(argc, argv);
    QStringList args = qapp.arguments().mid(1);
    const bool withPerson = args.removeAll("--with-person") > 0;
    const bool rejoin = args.removeAll("--rejoin") > 0;
    const QString folder = args.isEmpty() ? "/tmp" : args.first();
    QDir().mkpath(folder);
    // Computer players at a pace a trick can be caught under way.
    const nlohmann::json settings = {
        {"match", {{"bot_move_min_ms", 300}, {"bot_move_max_ms", 500}, {"round_end_pause_ms", 100}, {"ping_interval_ms", 500}}}};
    hokm::e2e::ServerProcess server(settings);
    server.Start();
    if (withPerson) return PlayWithAPerson(server, folder);
    if (rejoin) return RejoinWhileThePersonIsAway(server, folder);
    hokm::client::testing::TcpRelay relay(server.Port());
    hokm::client::AppBootstrap app(OnlineDriver::Against(server, relay.port()),
                                   std::make_unique<hokm::MemoryPrefs>());
    if (!Started(app)) return 1;
    OnlineDriver driver(app);
    if (!driver.ChooseStake(0)) return Fail("the stake selector", driver);
    driver.Pass(6);
    Save(app, folder, "search");
    if (!driver.RunUntil([&] { return driver.table().TextOf("timerTxt").contains("2 "); }, 30, 0.1))
        return Fail("the players found", driver);
    Save(app, folder, "found");
    if (!driver.RunUntil(
            [&] {
                if (!driver.Step()) return true;
                const hokm::client::OnlineManager* game = driver.online();
                return game && driver.cardsPlayed >= 3 && driver.ui()->tableCards()->trickHolder().count() >= 2 &&
                       game->trickCards().size() >= 2;
            },
            600))
        return Fail("a trick", driver);
    driver.Pass(0.6);
    Save(app, folder, "trick");
    if (!driver.table().ClickItem("chatButton")) return Fail("the chat button", driver);
    driver.Pass(0.3);
    Save(app, folder, "chat");
    if (!driver.table().ClickItem("chatItem1-1")) return Fail("a phrase", driver);
    if (!driver.RunUntil([&] { return driver.ui()->players()->hud(0).chatVisible(); }, 5))
        return Fail("the phrase's relay", driver);
    driver.Pass(0.3);
    Save(app, folder, "bubble");
    if (!driver.table().ClickItem("giftButton1")) return Fail("the gift button", driver);
    driver.Pass(0.3);
    Save(app, folder, "gifts");
    if (!driver.table().ClickItem("giftItem5")) return Fail("a gift", driver);
    if (!driver.RunUntil([&] { return driver.ui()->giftFlights()->flights()->count() > 0; }, 5))
        return Fail("the gift's relay", driver);
    driver.Pass(0.5);
    Save(app, folder, "gift");
    driver.Pass(3);
    relay.SetRefusing(true);
    relay.CutAll();
    if (!driver.RunUntil([&] { return driver.ui()->panels()->dcPanel(); }, 5)) return Fail("the cut", driver);
    driver.Pass(0.5);
    Save(app, folder, "disconnected");
    relay.SetRefusing(false);
    driver.Pass(3);
    if (!driver.table().ClickItem("retryButton")) return Fail("the retry", driver);
    if (!driver.PlayToTheEnd(20000)) return Fail("the game's end", driver);
    hokm::client::EndGamePanel& end = *driver.ui()->endGamePanel();
    if (!driver.RunUntil([&] { return end.settled(); }, 10)) return Fail("the settlement", driver);
    driver.Pass(2);
    Save(app, folder, "end");
    return 0;
}
