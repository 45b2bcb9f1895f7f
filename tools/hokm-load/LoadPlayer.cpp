/*
 * Drives one simulated player as a state machine fed by the messages its socket receives. Run
 * opens the socket, asks for the stake table and then passes each message to Handle, which sorts
 * procedure answers to OnProcedureAnswer and match events to OnEvent. The config answer starts the
 * first search; a match leads to the fee, the play and the settlement, whose answer starts the
 * next search. The game state is plain fields and relies on the strand for exclusive access; only
 * waiting_ and lastHeardMs_ are atomic, for readers on other threads.
 */
#include "tools/hokm-load/LoadPlayer.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "protocol/ServerEvents.h"
#include "rules/AIStrategy.h"
#include "rules/RulesJudge.h"
#include "tools/hokm-load/HttpBasics.h"

namespace hokm::load {

namespace asio = boost::asio;
using asio::use_awaitable;
using nlohmann::json;

namespace {
// A steady clock, so changes to the wall clock cannot distort a silence. Its epoch is arbitrary:
// only differences between two readings mean something.
std::int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// Options and stats are kept by reference and must outlive the player. The random seed differs per
// player and run, so a run's cards cannot be replayed.
LoadPlayer::LoadPlayer(Executor strand, const LoadOptions& options, LoadStats& stats, int index)
    : strand_(strand),
      options_(options),
      stats_(stats),
      index_(index),
      rng_(std::random_device{}()),
      socket_(std::make_shared<LoadSocket>(strand, options, stats)) {}

// Means something once a search has begun or a message has arrived; before that lastHeardMs_ is 0
// and this is the bare clock reading, while WaitingFor() still says Nothing.
std::int64_t LoadPlayer::SilentMs() const { return SteadyMs() - lastHeardMs_.load(); }

// The player must be owned by a shared_ptr, because Run calls shared_from_this.
void LoadPlayer::Start(int delayMs) {
    asio::co_spawn(strand_, Run(delayMs), asio::detached);
}

asio::awaitable<void> LoadPlayer::Run(int delayMs) {
    // Keeps the player alive while the coroutine runs, since co_spawn was given only a bare this.
    auto self = shared_from_this();
    try {
        if (delayMs > 0) {
            asio::steady_timer wait(strand_, std::chrono::milliseconds(delayMs));
            co_await wait.async_wait(use_awaitable);
        }
        co_await socket_->Open("hokm-load-player-" + Padded(index_), "ld" + Padded(index_));
        ++stats_.connected;
        CallProcedure("config", "read_config", nullptr);
        // The loop has no exit of its own: an exception from reading or handling a message ends it
        // and is recorded as this player's error.
        while (true) {
            json envelope = co_await socket_->Read();
            lastHeardMs_ = SteadyMs();
            Handle(envelope);
        }
    } catch (const std::exception& e) {
        stats_.Error("player " + std::to_string(index_) + ": " + e.what());
    }
}

// The server's answer carries the same cid, by which OnProcedureAnswer tells the calls apart. The
// payload travels as JSON text inside a string, and is left out when null.
void LoadPlayer::CallProcedure(const char* cid, const char* id, const json& payload) {
    json rpc = {{"id", id}};
    if (!payload.is_null()) rpc["payload"] = payload.dump();
    Send({{"cid", cid}, {"rpc", rpc}});
}

void LoadPlayer::OnProcedureAnswer(const std::string& cid, const json& answer) {
    if (cid == "config") {
        // The stake table, as the client's start-up reads it: rows "|", fields "-".
        std::string table = answer.value("table_configs", "");
        // Drops one row per stake below the wanted one. For stake 2, "3-100|5-500" becomes
        // "5-500", from which atoi, stopping at the dash, reads 5 rounds, and the text after the
        // dash gives the fee 500.
        for (int row = 1; row < options_.stake; ++row) table.erase(0, table.find('|') + 1);
        rounds_ = std::atoi(table.c_str());
        fee_ = std::atoi(table.c_str() + table.find('-') + 1);
        if (rounds_ <= 0) return stats_.Error("read_config has no stake " + std::to_string(options_.stake));
        Matchmake();
    } else if (cid == "fee") {
        if (!answer.value("success", false)) return stats_.Error("start_game refused: " + answer.dump());
        ++stats_.feesPaid;
    } else if (cid == "settle") {
        // A refused settlement returns here, so no new search follows.
        if (!answer.value("success", false)) return stats_.Error("end_game refused: " + answer.dump());
        ++stats_.seatsSettled;
        // Cleared before the thinking pause, so that the pause does not look like waiting for the
        // server.
        waiting_ = Waiting::Nothing;
        Send({{"match_leave", {{"match_id", matchId_}}}});
        AfterThinking([this] { Matchmake(); });
    }
}

void LoadPlayer::SendOp(int opCode, const json& body) {
    Send({{"match_data_send", {{"match_id", matchId_}, {"op_code", opCode}, {"data", body.dump()}}}});
}

// With a zero pause fn runs at once, inside this call, so callers must set their guard flags
// before calling.
void LoadPlayer::AfterThinking(std::function<void()> fn) {
    int ms = options_.thinkMinMs;
    if (options_.thinkMaxMs > ms) ms = std::uniform_int_distribution<int>(ms, options_.thinkMaxMs)(rng_);
    if (ms == 0) {
        fn();
        return;
    }
    auto timer = std::make_shared<asio::steady_timer>(strand_, std::chrono::milliseconds(ms));
    // The handler owns the timer, whose destruction would cancel the wait, and the player, whose
    // bare this is captured in fn.
    timer->async_wait([self = shared_from_this(), timer, fn = std::move(fn)](const boost::system::error_code& error) {
        if (!error) fn();
    });
}

void LoadPlayer::Matchmake() {
    waiting_ = Waiting::Match;
    // Restarts the silence count, so it measures the wait for this search and not the pause before
    // it.
    lastHeardMs_ = SteadyMs();
    // The query asks for the same mode and stake that the properties below announce; for stake 2
    // it ends in "open:2".
    std::string query = "+properties.mode:hokm +properties.open:" + std::to_string(options_.stake);
    Send({{"cid", "mm"},
          {"matchmaker_add",
           {{"query", query},
            {"min_count", 2},
            {"max_count", 4},
            {"string_properties", {{"mode", "hokm"}}},
            {"numeric_properties", {{"open", options_.stake}}}}}});
}

void LoadPlayer::Handle(const json& envelope) {
    if (envelope.contains("error")) {
        stats_.Error("server: " + envelope["error"].value("message", std::string("?")) + " (to " +
                     envelope.value("cid", std::string("a match message")) + " in match " + matchId_ + " at place " +
                     std::to_string(place_) + ")");
    } else if (envelope.contains("rpc")) {
        json answer = json::parse(envelope["rpc"].value("payload", ""), nullptr, false);
        // An unreadable answer becomes an empty object, since value() throws on anything else; the
        // fee and settle branches then report it as refused.
        OnProcedureAnswer(envelope.value("cid", ""), answer.is_object() ? answer : json::object());
    } else if (envelope.contains("matchmaker_matched")) {
        matchId_ = envelope["matchmaker_matched"].value("match_id", "");
        waiting_ = Waiting::Events;
        Send({{"cid", "join"}, {"match_join", {{"match_id", matchId_}}}});
    } else if (envelope.contains("match")) {
        // The client's countdown charges the fee the admission took, then the table sends ready.
        CallProcedure("fee", "start_game", {{"Entrance", fee_}});
        SendOp(3, {{"eventName", "trump_chosen"}, {"trump", ""}});
        SendOp(5, {{"eventName", "set_round"}, {"round", rounds_}});
    } else if (envelope.contains("match_data")) {
        const json& data = envelope["match_data"];
        // The data field is JSON text inside the envelope; text that does not parse to an object
        // is dropped.
        json event = json::parse(data.value("data", ""), nullptr, false);
        if (event.is_object()) OnEvent(event);
    }
}

void LoadPlayer::OnEvent(const json& data) {
    std::string name = data.value("eventName", "");
    if (name == protocol::events::kYourHand) {
        auto cards = protocol::DecodeAs<protocol::CardsData>(data);
        hand_ = cards.hand;
        // Places count from 1 to 4, and 0 means no place.
        place_ = cards.player_index;
        leader_ = cards.leader;
        // A new deal voids what the last round left behind, including a card still awaiting its
        // confirmation.
        trumpChosen_ = false;
        cardPending_ = false;
        trick_.clear();
    } else if (name == protocol::events::kChooseTrump) {
        leader_ = data.value("leader", 0);
        MaybeChooseHokm();
    } else if (name == protocol::events::kTrumpChosen) {
        trumpChosen_ = true;
        turn_ = data.value("player", 0);
        MaybePlay();
    } else if (name == protocol::events::kCardPlayed) {
        auto played = protocol::DecodeAs<protocol::GenericEvent>(data);
        // The hand changes only when the server confirms the card, not when it is sent. A card the
        // server played for this seat leaves the hand too, but counts neither as played nor
        // towards latency.
        if (played.player == place_) {
            std::erase(hand_, played.card);
            if (cardPending_ && !played.auto_played) {
                auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - cardSentAt_);
                stats_.AddLatency(ms.count());
                ++stats_.cardsPlayed;
            }
            cardPending_ = false;
        }
        trick_.push_back({played.player, played.card});
        // Player 2 is followed by 3, and 4 by 1 (4 % 4 + 1). After the fourth card the turn is 0,
        // nobody's, until the trick's end names the winner.
        turn_ = trick_.size() == 4 ? 0 : played.player % 4 + 1;
        MaybePlay();
    } else if (name == protocol::events::kTrickEnd) {
        trick_.clear();
        auto end = protocol::DecodeAs<protocol::TrickEndData>(data);
        // Seven tricks end the round: the next card waits for the next deal.
        turn_ = std::max(end.scores.teamA, end.scores.teamB) >= 7 ? 0 : end.winner;
        MaybePlay();
    } else if (name == protocol::events::kSeatState) {
        // Another seat's connection: news, not a fault; the server plays a seat that is away.
        ++stats_.seatStates;
    } else if (name == protocol::events::kMatchEnd) {
        // Only place 1 counts the match, so four simulated seats do not count it four times.
        if (place_ == 1) ++stats_.matchesDone;
        trumpChosen_ = false;
        cardPending_ = false;
        turn_ = 0;
        place_ = 0;
        // The end panel asks for the settlement; then the next search.
        CallProcedure("settle", "end_game", {{"Reward", 0}, {"Xp", 0}, {"Cup", 0}});
    }
}

void LoadPlayer::MaybeChooseHokm() {
    // Only the leader chooses, from at least five cards; choosing_ stops a repeated event from
    // starting a second pause.
    if (leader_ != place_ || hand_.size() < 5 || choosing_) return;
    choosing_ = true;
    AfterThinking([this] {
        choosing_ = false;
        // Events may have arrived during the pause, so the conditions are tested again.
        if (trumpChosen_ || leader_ != place_) return;
        std::vector<CardPtr> firstFive;
        // The choice rests on the first five cards even if the hand already holds more, as the
        // game of Hokm has it.
        for (int i = 0; i < 5; ++i) firstFive.push_back(std::make_shared<Card>(hand_[static_cast<std::size_t>(i)].ToCard()));
        SendOp(1, {{"eventName", "trump_chosen"}, {"trump", SuitName(AIStrategy::ChooseHokm(firstFive))}});
    });
}

void LoadPlayer::MaybePlay() {
    if (!MyTurn() || hand_.empty()) return;
    cardPending_ = true;  // one decision at a time
    AfterThinking([this] {
        // The turn may have passed during the pause, for instance when the server played for this
        // seat. No card goes out then, so the flag is released or the player would never play
        // again in this round.
        if (turn_ != place_ || hand_.empty()) {
            cardPending_ = false;
            return;
        }
        // The rules' own follow-suit check picks the cards a random legal play chooses from.
        std::vector<CardPtr> held;
        for (const auto& card : hand_) held.push_back(std::make_shared<Card>(card.ToCard()));
        TrickMap trick;
        // TrickMap is given seats from 0, while the events number players from 1.
        for (const auto& item : trick_) trick.Add(item.player - 1, std::make_shared<Card>(item.card.ToCard()));
        const std::vector<CardPtr> legal = ValidCards(held, trick);
        // The distribution includes both bounds, hence size() - 1.
        const auto card = protocol::PlayCard::Of(*legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(rng_)]);
        // Taken after the pause, so the latency covers the trip to the server and back, not the
        // thinking time. cardPending_ stays set until card_played comes back, which prevents a
        // second send.
        cardSentAt_ = std::chrono::steady_clock::now();
        SendOp(2, {{"eventName", "card_played"}, {"card", {{"suit", card.suit}, {"value", card.value}}}, {"player_index", place_}});
    });
}

}  // namespace hokm::load
