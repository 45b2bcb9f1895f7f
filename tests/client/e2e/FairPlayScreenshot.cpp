// Plays an online game on the real window system against a hokm-server it
// starts and saves what fair play shows, as PNGs in a folder:
// hokm-fairplay-screenshot [folder]: verified.png (the second round under
// way with the first round's deal verified), reconnecting.png (a player's
// panel while the server waits for them), games.png (the profile's recent
// games) and replay.png (that game's replay mid-trick). Run it under xvfb-run.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>

#include "../../e2e/ServerProcess.h"
#include "OnlineDriver.h"
#include "client/online/DealVerifier.h"
#include "client/online/OnlineManager.h"
#include "client/online/ReplayPlayer.h"
#include "client/server/HokmClient.h"
#include "client/shell/AppBootstrap.h"
#include "client/table/CardContainer.h"
#include "client/table/EndGamePanel.h"
#include "client/table/TableCards.h"
#include "client/table/UIManager.h"
#include "platform/MemoryPrefs.h"

namespace {

using hokm::client::OnlineDriver;

// Grabs the window as it stands at this moment, so callers let some time pass first for movement
// to finish. The outcome is printed as well as returned.
bool Save(hokm::client::AppBootstrap& app, const QString& folder, const char* name) {
    const QString path = folder + "/" + name + ".png";
    const bool saved = app.window()->grabWindow().save(path);
    std::printf("%s %s\n", saved ? "saved" : "cannot save", qPrintable(path));
    return saved;
}

// Names the stage that was not reached, with the driver's own reason if it has one, and gives the
// exit code for main to return.
int Fail(const char* what, const OnlineDriver& driver) {
    std::fprintf(stderr, "stopped at %s %s\n", what, qPrintable(driver.failure));
    return 1;
}

// Hands the client a seat_state message as if it had come from the server, so a waiting panel can
// be shown without any player dropping out. It carries the client's current match id, so it needs
// a match in progress.
void SeatState(int place, const char* state) {
    hokm::client::HokmClient& client = *hokm::client::HokmClient::instance();
    hokm::client::MatchData data;
    data.match_id = client.matchID;
    data.data = nlohmann::json{{"eventName", "seat_state"}, {"player", place}, {"state", state}, {"grace_ms", 30000}}
                    .dump();
    client.OnMatchState(data);
}

}  // namespace

// One game supplies all four pictures, so the stages depend on their order: the first two need the
// match under way, the last two need it finished and listed in the profile. The first stage that
// is not reached in its time ends the run with exit code 1.
int main(int argc, char* argv[]) {
    QGuiApplication qapp(argc, argv);
    const QString folder = argc > 1 ? argv[1] : "/tmp";
    QDir().mkpath(folder);
    // Computer players at a pace a trick can be caught under way; stake 1 plays to 7 points, so
    // the second round never ends the match before the shots.
    nlohmann::json stake = {{"round", 7},     {"enterance", 100},     {"reward", 180},   {"cupReward", 10},
                            {"xpReward", 20}, {"cupRewardLoser", 1}, {"xpRewardLoser", 5}};
    // All four tables get the same stake, so the choice of table does not change the length of the
    // match. The short pauses keep the wait for the second round down.
    const nlohmann::json settings = {
        {"match", {{"bot_move_min_ms", 300}, {"bot_move_max_ms", 500}, {"round_end_pause_ms", 100},
                   {"ping_interval_ms", 500}}},
        {"table_configs", {stake, stake, stake, stake}}};
    // Declared before the app and the driver, so it is destroyed after them and the client shuts
    // down while its server still exists.
    hokm::e2e::ServerProcess server(settings);
    server.Start();
    hokm::client::AppBootstrap app(OnlineDriver::Against(server), std::make_unique<hokm::MemoryPrefs>());
    QStringList problems;
    if (!app.Start(&problems)) {
        std::fprintf(stderr, "cannot start: %s\n", qPrintable(problems.join("; ")));
        return 1;
    }
    OnlineDriver driver(app);
    if (!driver.ChooseStake(0)) return Fail("the stake selector", driver);
    // The mark and the round number are asked together: the verified deal is the first round's,
    // and the picture is to show it with the second round in play. online() can be null, so that
    // is tested first.
    auto verified = [&] {
        const hokm::client::OnlineManager* game = driver.online();
        return game && game->dealVerifier()->mark() == hokm::client::DealVerifier::Verified && game->round() == 2;
    };
    // The condition also drives the game: each time it is asked, it takes one step of play before
    // looking at the table.
    if (!driver.RunUntil(
            [&] {
                if (!driver.Step()) return true;
                // Two cards or more on the table, so the picture shows a trick under way and not a
                // bare table.
                return verified() && driver.ui()->tableCards()->trickHolder().count() >= 2;
            },
            1200))
        return Fail("the second round", driver);
    driver.Pass(0.6);
    Save(app, folder, "verified");
    SeatState(3, "reconnecting");
    driver.Pass(0.5);
    Save(app, folder, "reconnecting");
    // The server knows nothing of the pretended absence and will not end it, so the seat is
    // brought back here before play goes on.
    SeatState(3, "back");
    if (!driver.PlayToTheEnd(20000)) return Fail("the game's end", driver);
    hokm::client::EndGamePanel& end = *driver.ui()->endGamePanel();
    // The panel is left once its settlement is in; the profile opened next has to list this game.
    if (!driver.RunUntil([&] { return end.settled(); }, 10)) return Fail("the settlement", driver);
    if (!driver.table().ClickItem("returnButton")) return Fail("the way back", driver);
    if (!driver.RunUntil([&] { return driver.scene() == "Menu"; }, 30)) return Fail("the menu", driver);
    driver.Pass(1);
    if (!driver.table().ClickItem("footerBtn4")) return Fail("the profile", driver);
    driver.Pass(0.5);
    if (!driver.table().ClickItem("profileTab2")) return Fail("the games tab", driver);
    // The replay button does not exist until the list of games has been filled, so its appearance
    // is the sign that the list is there.
    if (!driver.RunUntil([&] { return driver.table().FindItem("recentGameReplay") != nullptr; }, 30))
        return Fail("the games", driver);
    driver.Pass(1);
    Save(app, folder, "games");
    if (!driver.table().ClickItem("recentGameReplay")) return Fail("the replay button", driver);
    // Looks the player up afresh at each call, since the game screen is not there until the replay
    // has opened. Gives null while the screen is missing or its property holds no ReplayPlayer.
    auto replay = [&]() -> hokm::client::ReplayPlayer* {
        QQuickItem* screen = driver.table().FindItem("gameOnline");
        return screen ? qobject_cast<hokm::client::ReplayPlayer*>(screen->property("replayPlayer").value<QObject*>())
                      : nullptr;
    };
    if (!driver.RunUntil(
            [&] {
                hokm::client::ReplayPlayer* player = replay();
                // Three of a trick's four cards make a full-looking table with the trick still
                // open.
                return player && player->active() && driver.ui()->tableCards()->trickHolder().count() >= 3;
            },
            120))
        return Fail("the replay's trick", driver);
    // Paused before the wait below, so the replay does not play on past this trick while the
    // picture settles. The player cannot be null here: the condition just met required it.
    replay()->Pause();
    driver.Pass(0.6);
    Save(app, folder, "replay");
    return 0;
}
