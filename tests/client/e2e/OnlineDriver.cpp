/*
 * Plays the app through its window while keeping two clocks apart. Game time advances in Frame,
 * which RunUntil, Pass and the steps of a game go through, while AwaitNetwork turns the Qt event
 * loop in real time. PlayToTheEnd repeats Step, which chooses the hokm, plays a card or lets a
 * frame pass. The first problem is left as text in failure, which nothing here clears, so a driver
 * that has failed stays failed.
 */
#include "OnlineDriver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QTimer>

#include "../../e2e/ServerProcess.h"
#include "OtherPlayer.h"
#include "client/online/MatchMembership.h"
#include "client/online/OnlineManager.h"
#include "client/platform/Completion.h"
#include "client/platform/FrameDriver.h"
#include "client/server/HokmClient.h"
#include "client/shell/AppBootstrap.h"
#include "client/shell/SceneLoader.h"
#include "client/table/CardArranger.h"
#include "client/table/CardContainer.h"
#include "client/table/CardView.h"
#include "client/table/EndGamePanel.h"
#include "client/table/TableCards.h"
#include "client/table/TablePanels.h"
#include "client/table/UIManager.h"

namespace hokm::client {

OnlineDriver::OnlineDriver(AppBootstrap& app) : app_(app), table_(app) {}

AppOptions OnlineDriver::Against(const e2e::ServerProcess& server, int port) {
    AppOptions options;
    options.manualClock = true;
    options.sound = false;
    options.serverHost = "127.0.0.1";
    options.serverPort = port ? port : server.Port();
    options.serverKey = QString::fromStdString(server.ServerKey());
    return options;
}

// Looked up afresh on each call, since the table screen comes and goes with its scene; null while
// there is none.
OnlineManager* OnlineDriver::online() const {
    QQuickItem* screen = table_.FindItem("gameOnline");
    return screen ? qobject_cast<OnlineManager*>(screen->property("onlineManager").value<QObject*>()) : nullptr;
}

QString OnlineDriver::scene() const { return app_.scenes().currentScene(); }

void OnlineDriver::Frame(double seconds) {
    QElapsedTimer waited;
    waited.start();
    // Requests in flight are finished before the game clock moves, so game timeouts do not run
    // ahead of the answers. After 15 s of real time the frame runs anyway.
    for (;;) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (NetworkActivity::InFlight() <= 0 || waited.elapsed() > 15000) break;
        QEventLoop loop;
        // Ends the nested loop after 5 ms, so that the count in flight and the time limit are
        // looked at again even when no event comes.
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::WaitForMoreEvents);
    }
    table_.Advance(seconds > 0 ? seconds : FrameDriver::kFrameSeconds);
}

bool OnlineDriver::RunUntil(const std::function<bool()>& done, double maxSeconds, double step) {
    const double dt = step > 0 ? step : FrameDriver::kFrameSeconds;
    // The condition is tested before the limit, so it still counts when the last frame fulfils it:
    // 1 s in steps of 0.25 gives four frames and five tests.
    for (double t = 0; !done(); t += dt) {
        if (t >= maxSeconds) return false;
        Frame(dt);
    }
    return true;
}

void OnlineDriver::Pass(double seconds) {
    RunUntil([] { return false; }, seconds);
}

bool OnlineDriver::AwaitNetwork(const std::function<bool()>& done, int realSeconds) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > realSeconds * 1000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

bool OnlineDriver::AwaitTheDeal(int realSeconds) {
    return AwaitNetwork(
        [&] {
            Frame();
            return scene() == "GameOnline" && online() && online()->round() > 0;
        },
        realSeconds);
}

bool OnlineDriver::ChooseStake(int row) {
    if (!RunUntil([&] { return scene() == "Menu" && table_.FindItem("onlineButton"); }, 60)) return false;
    // The menu reads the wallet before a stake can be paid for.
    Pass(0.5);
    if (!table_.ClickItem("onlineButton")) return false;
    Pass(0.2);
    return table_.ClickItem("tableItem" + QString::number(row));
}

std::unique_ptr<OtherPlayer> OnlineDriver::SearchWithAnotherApp(const e2e::ServerProcess& server,
                                                                const QString& binary, const QString& deviceId) {
    if (!ChooseStake(0)) {
        failure = "no stake to choose";
        return nullptr;
    }
    MatchMembership& membership = HokmClient::instance()->match();
    if (!RunUntil([&] { return membership.ticket().has_value(); }, 2)) {
        failure = "no search under way";
        return nullptr;
    }
    auto other = std::make_unique<OtherPlayer>(server, binary, deviceId);
    // No frame runs during this wait, so the search's own game-time limits cannot expire while the
    // other app starts.
    if (!AwaitNetwork([&] { return membership.CurrentPresences().size() == 2; }, 60)) {
        failure = "the other app was not grouped with this one";
        return nullptr;
    }
    return other;
}

bool OnlineDriver::UsersTurn() const {
    const OnlineManager* game = online();
    const UIManager* table = ui();
    if (!game || !table || !table->panels()->yourTurnPanel()) return false;
    // PlayUsersTurn measures its drag from the card's present y, so a hand whose arranger is still
    // enabled is not ready.
    const CardArranger* fan = table->tableCards()->playerHandArea().arranger();
    return game->currentState() == GameState::Playing && game->nextTurn() == game->myPlace() &&
           !game->cardInFlight() && !game->dealing() && !(fan && fan->enabled());
}

// Needs both the table and the game to exist; Step calls it only after UsersTurn has found them.
void OnlineDriver::PlayUsersTurn() {
    UIManager& table = *ui();
    OnlineManager& game = *online();
    const int before = table.tableCards()->playerHandArea().count();
    auto find = [&](bool playable) -> CardView* {
        for (CardView* card : table.tableCards()->playerHandArea().cards())
            if (card->cardData() && game.CanPlay(*card->cardData()) == playable) return card;
        return nullptr;
    };
    const double lineY = table.tableCards()->PlayLineY();
    // When every card may be played, nothing is found and the turn is played normally; the refusal
    // is tried again next turn. After a refused drag the turn is still open, and a later Step
    // plays it.
    if (refusedDrags == 0) {
        if (CardView* wrong = find(false)) {
            table_.Drag(wrong, lineY + 120 - wrong->y());
            Pass(0.3);
            ++refusedDrags;
            if (table.tableCards()->playerHandArea().count() != before) failure = "an unplayable card left the hand";
            return;
        }
    }
    CardView* card = find(true);
    if (!card) {
        failure = "the user has no card to play";
        return;
    }
    // Ends 120 beyond the line wherever the card lies: a line at 100 and a card at -300 give a
    // drag of 520. The hand must be one card smaller as soon as the drag returns.
    table_.Drag(card, lineY + 120 - card->y());
    if (table.tableCards()->playerHandArea().count() != before - 1) {
        failure = "the dragged card was not played";
        return;
    }
    ++cardsPlayed;
}

bool OnlineDriver::Step() {
    UIManager* table = ui();
    if (!table || !online()) {
        Frame();
        return true;
    }
    if (table->endGamePanel()->shown()) return false;
    if (table->panels()->hokmSelectionPanel()) {
        // Indexed by the suit's enum value, so the order must follow the enum.
        static const char* kButtons[] = {"hokmButton_Clubs", "hokmButton_Diamonds", "hokmButton_Spades",
                                         "hokmButton_Hearts"};
        Pass(0.1);  // the panel is drawn before a user can reach it
        const std::vector<Card>& hand = online()->playerCards();
        // Names the suit of the first card held, or the first button for an empty hand.
        const int suit = hand.empty() ? 0 : static_cast<int>(hand.front().CardSuit);
        if (!table_.ClickItem(kButtons[suit])) failure = "no hokm button to click";
        ++hokmChoices;
        return failure.isEmpty();
    }
    if (UsersTurn()) {
        PlayUsersTurn();
        return failure.isEmpty();
    }
    Frame();
    return true;
}

bool OnlineDriver::PlayToTheEnd(double maxSeconds) {
    // The budget counts steps, not time: a step that passes 0.1 or 0.3 s still uses up one.
    const double frames = maxSeconds / FrameDriver::kFrameSeconds;
    for (double step = 0; step < frames; ++step) {
        // Step returns false both at the end panel and on a failure; the text tells them apart.
        if (!Step()) return failure.isEmpty();
        if (!failure.isEmpty()) return false;
    }
    failure = "the game did not end";
    return false;
}

}  // namespace hokm::client
