#include "OnlineFixture.h"

#include <QEventLoop>
#include <QTimer>

#include "client/platform/FrameDriver.h"
#include "client/shell/Init.h"
#include "client/table/CardContainer.h"
#include "client/table/CardView.h"
#include "client/table/TableCards.h"
#include "platform/Random.h"
#include "protocol/CardText.h"

namespace hokm::client::testing {

namespace msg {

Json CardOf(const Card& card) {
    return {{"suit", protocol::SuitToServerString(card.CardSuit)},
            {"value", protocol::RankToServerString(card.CardRank)}};
}

// One list serves as both names and ids, so a test that reads a player's name sees the id it
// passed in.
std::string YourHand(int me, int hakem, const std::vector<Card>& hand, const std::vector<std::string>& ids) {
    Json cards = Json::array();
    for (const Card& card : hand) cards.push_back(CardOf(card));
    return Json{{"eventName", "your_hand"}, {"hand", cards},      {"player_index", me},
                {"leader", hakem},          {"player_names", ids}, {"player_ids", ids}}
        .dump();
}

// The suit travels in the trump field; the card is there with empty strings, so a reader of this
// event must not expect a real card in it.
std::string TrumpChosen(Suit suit, int hakem) {
    return Json{{"eventName", "trump_chosen"},
                {"trump", protocol::SuitToServerString(suit)},
                {"card", {{"suit", ""}, {"value", ""}}},
                {"player", hakem},
                {"auto_played", false}}
        .dump();
}

std::string CardPlayed(int player, const Card& card, bool autoPlayed) {
    return Json{{"eventName", "card_played"}, {"trump", ""}, {"card", CardOf(card)}, {"player", player},
                {"auto_played", autoPlayed}}
        .dump();
}

// The scores are the round's totals after this trick, not what the trick added.
std::string TrickEnd(int winner, int teamA, int teamB) {
    return Json{{"eventName", "trick_end"}, {"winner", winner}, {"scores", {{"teamA", teamA}, {"teamB", teamB}}}}
        .dump();
}

// The winner is worked out from the two scores, and equal scores would name teamB. The scores are
// match totals: RoundEnd(1, 2, 0) leaves team 1 with 2.
std::string RoundEnd(int round, int scoreA, int scoreB) {
    return Json{{"eventName", "round_end"}, {"round", round}, {"winner", scoreA > scoreB ? "teamA" : "teamB"},
                {"scoreA", scoreA}, {"scoreB", scoreB}}
        .dump();
}

std::string MatchEnd(const std::string& winner) { return Json{{"eventName", "match_end"}, {"winner", winner}}.dump(); }

std::string Ping(int tick) { return Json{{"eventName", "ping"}, {"current_tick", tick}}.dump(); }

// An empty trump stands for a hokm not yet chosen and also makes trump_selected false. The turn is
// written twice, as current_turn and as turn, with the same seat.
std::string GameState(int me, const std::vector<Card>& hand, const std::string& trump, int tricksA, int tricksB,
                      int roundsA, int roundsB, int leader, int turn, const std::vector<std::pair<int, Card>>& trick) {
    Json cards = Json::array();
    for (const Card& card : hand) cards.push_back(CardOf(card));
    Json items = Json::array();
    for (const auto& [player, card] : trick) items.push_back({{"player", player}, {"card", CardOf(card)}});
    return Json{{"eventName", "game_state"},
                {"hand", cards},
                {"player_index", me},
                {"trump", trump},
                {"trump_selected", !trump.empty()},
                {"scores", {{"teamA", tricksA}, {"teamB", tricksB}}},
                {"round_wins", {{"teamA", roundsA}, {"teamB", roundsB}}},
                {"current_turn", turn},
                {"leader", leader},
                {"turn", turn},
                {"trick", items}}
        .dump();
}

}  // namespace msg

// Thirteen different cards: four diamonds and three of each other suit. Tests count on the five,
// ten and queen of spades being here and on the other spades being free for the other seats, so a
// change here reaches many of them.
std::vector<Card> StandardHand() {
    using S = Suit;
    using R = Rank;
    return {{S::Clubs, R::Two},     {S::Diamonds, R::Nine}, {S::Spades, R::Five},  {S::Hearts, R::Four},
            {S::Clubs, R::King},    {S::Diamonds, R::Three}, {S::Spades, R::Ten},  {S::Hearts, R::Eight},
            {S::Diamonds, R::Jack}, {S::Clubs, R::Seven},    {S::Spades, R::Queen}, {S::Hearts, R::Ace},
            {S::Diamonds, R::Ace}};
}

namespace {

HarnessOptions For(const FakeGameServer& server) {
    HarnessOptions options;
    options.port = server.port();
    options.serverKey = "K3YK3YK3YK3YK3YK3YK3YK3YK3YK3YK3YK3Y";
    return options;
}

}  // namespace

// The server is declared before the harness in the class and so exists already when its port is
// read here; swapping the two members would break this.
OnlineFixture::OnlineFixture() : h(For(server)) {}

// The controller goes before the view it points to, and both before the harness with the client
// and clocks' services. The Init flags are static and would otherwise carry over into the next
// test.
OnlineFixture::~OnlineFixture() {
    online.reset();
    ui.reset();
    Init::isOnline = false;
    Init::isInGame = false;
}

void OnlineFixture::SetUp() {
    // A fixed seed makes the draws from this source the same in every run.
    UniformRandom::Seed(11);
    h.client().StartUp();
    ASSERT_TRUE(h.RunUntil([&] { return h.init().startupResult() == Init::Menu; }, 10));
    // These are set before the table opens because its start already uses them: stake 2 appears in
    // the design events and in the provisional loss, and 5 is the round count sent to the server.
    Init::isOnline = true;
    Init::isMatchmakingGame = true;
    Init::table = 2;
    Init::roundCount = 5;
    Init::hasBor = true;
    // Event uses the same id by default; a message for another match is dropped by the controller.
    h.client().matchID = "M1";
    OpenTable();
}

// Tests call this again for a fresh table in the same client. designEvents and breakSounds are not
// cleared, so they go on counting across tables.
void OnlineFixture::OpenTable() {
    online.reset();
    ui.reset();
    TableServices table = TableServices::FromApp();
    table.designEvent = [this](const QString& event) { designEvents.push_back(event.toStdString()); };
    table.playBreakSfx = [this] { ++breakSounds; };
    ui = std::make_unique<UIManager>(table);
    OnlineManager::Services services;
    services.table = table;
    services.client = &h.client();
    services.realClock = &realClock;
    online = std::make_unique<OnlineManager>(services);
    online->setUiManager(ui.get());
    ui->StartScreen();
    online->StartScreen();
    // Just past the start delay, so that what the controller sends on opening has gone out before
    // a test begins.
    Advance(OnlineManager::kStartDelaySeconds + 0.05);
}

void OnlineFixture::Event(const std::string& text, const std::string& matchId) {
    MatchData data;
    data.match_id = matchId;
    data.data = text;
    h.client().OnMatchState(data);
}

// A hakem at the user's own place ends the helper early: five cards are dealt, the hokm is still
// open and the hokm argument goes unused. An ASSERT that fails in here leaves this helper but does
// not stop the calling test.
void OnlineFixture::DealRound(int me, int hakem, Suit hokm, const std::vector<Card>& hand) {
    Event(msg::YourHand(me, hakem, hand));
    ASSERT_TRUE(h.RunUntil([&] { return !online->dealing(); }, 10));
    if (hakem == me) return;
    Event(msg::TrumpChosen(hokm, hakem));
    ASSERT_TRUE(h.RunUntil([&] { return online->currentState() == GameState::Playing; }, 10));
}

// Reads the whole record on each call and removes nothing from it. A test that wants to count from
// some point on clears server.received there.
std::vector<OnlineFixture::Sent> OnlineFixture::SentMessages() {
    // A send waits for the frame to end; then the stand-in reads it.
    h.services().frameDriver().Frame(0);
    h.Settle();
    // The socket runs on real time, which the manual game clock does not move, so the event loop
    // turns for about 25 milliseconds to let the frames arrive.
    for (int i = 0; i < 5; ++i) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    std::vector<Sent> sent;
    for (const QString& frame : server.received) {
        // With exceptions off, text that does not parse gives a discarded value, which is no
        // object and is skipped by the next check.
        const Json envelope = Json::parse(frame.toStdString(), nullptr, false);
        if (!envelope.is_object() || !envelope.contains("match_data_send")) continue;
        const Json& m = envelope["match_data_send"];
        // The body is JSON text inside the JSON envelope and needs a second parse. A message
        // without data yields a null body, one without an op code yields 0.
        sent.push_back({m.value("op_code", 0), Json::parse(m.value("data", std::string("null")), nullptr, false)});
    }
    return sent;
}

std::vector<OnlineFixture::Sent> OnlineFixture::SentWithOp(int op) {
    std::vector<Sent> found;
    for (Sent& s : SentMessages())
        if (s.op == op) found.push_back(std::move(s));
    return found;
}

int OnlineFixture::HandCount(int position) { return cards().hand(position).count(); }

std::vector<std::string> OnlineFixture::ShownHand() {
    std::vector<std::string> faces;
    for (CardView* view : cards().playerHandArea().cards()) faces.push_back(view->spriteName().toStdString());
    return faces;
}

}  // namespace hokm::client::testing
