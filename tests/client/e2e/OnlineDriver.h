#pragma once
// The whole app against a real hokm-server, driven through its window like a
// user: the menu's buttons, the matchmaking screen, and the online table,
// where the user's hokm is pressed and the user's cards are dragged above
// the play line with the pointer. Game time moves only by the driver; the
// server's answers and messages are taken as they arrive.

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "TableDriver.h"
#include "client/shell/AppOptions.h"

namespace hokm::e2e {
class ServerProcess;
}

namespace hokm::client {

class AppBootstrap;
class OnlineManager;
class OtherPlayer;

class OnlineDriver {
public:
    explicit OnlineDriver(AppBootstrap& app);

    // The options of an app against the server (or another port in front of it).
    static AppOptions Against(const e2e::ServerProcess& server, int port = 0);

    TableDriver& table() { return table_; }
    UIManager* ui() const { return table_.ui(); }
    OnlineManager* online() const;
    QString scene() const;

    // Takes what the network brings (game time stands still), then runs one
    // frame (or that much game time, frame by frame, without drawing between).
    void Frame(double seconds = 0);
    // Frames until done() holds; false after maxSeconds of game time. A
    // coarser step draws less often (waits where nothing moves).
    bool RunUntil(const std::function<bool()>& done, double maxSeconds, double step = 0);
    // Frames for that much game time.
    void Pass(double seconds);

    // Takes what the network brings until done() holds (which may run a
    // frame); false after that many seconds of real time.
    static bool AwaitNetwork(const std::function<bool()>& done, int realSeconds);
    // The deal of a game with another app, which waits for that app at its
    // table: frames go on meanwhile, no faster than the network brings its news.
    bool AwaitTheDeal(int realSeconds = 60);

    // From the open menu: the online button and the stake's row.
    bool ChooseStake(int row);
    // From the open menu, a search at stake 1 that a second app (on that
    // device id) joins: it starts while this search waits. Null, with the
    // failure told, when the two are not grouped within a minute.
    std::unique_ptr<OtherPlayer> SearchWithAnotherApp(const e2e::ServerProcess& server, const QString& binary,
                                                      const QString& deviceId);
    // One step of the user's game: presses the hokm the strategy names when
    // the hakem's panel is open, drags the strategy's card on the user's
    // turn (once per game a card that may not be played, which must slide
    // back), else lets a frame pass. False once the end panel shows.
    bool Step();
    // Plays until the end panel shows; false when the game did not end in maxSeconds.
    bool PlayToTheEnd(double maxSeconds = 900);

    int cardsPlayed = 0;
    int hokmChoices = 0;
    int refusedDrags = 0;
    QString failure;

private:
    bool UsersTurn() const;
    void PlayUsersTurn();

    AppBootstrap& app_;
    TableDriver table_;
};

}  // namespace hokm::client
