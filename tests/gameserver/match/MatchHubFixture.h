/*
 * Drives a MatchHub by hand for the match tests, with no socket and no waiting for real time. An
 * envelope goes in through Send, and what the hub answers piles up in RecordingSender as parsed
 * JSON, each item tagged with its session. Take gives a test the part it has not read, EventsIn
 * unpacks the match events, and a Client applies them to know its hand and whose turn it is.
 * LegalCard or OffSuitCard then picks a card, which CardBody and SendOp carry back to the hub.
 * Fees, results, gifts and refunds end up in RecordingLedger, where a test can look at them.
 */
#pragma once
// A manual-clock hub with recording outputs, and small clients that keep
// their hand from your_hand and follow the turn from the events.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameserver/match/MatchHub.h"
#include "protocol/CardText.h"
#include "protocol/OpCode.h"
#include "protocol/ServerEvents.h"
#include "rules/RulesJudge.h"

namespace hokm::server::testing {

using nlohmann::json;

struct RecordingSender : EnvelopeSender {
    std::vector<std::pair<std::string, json>> sent;
    void SendEnvelope(const std::string& sessionId, std::string envelopeJson) override {
        // Parsing on arrival makes an envelope that is not valid JSON throw right inside the send,
        // close to what produced it.
        sent.emplace_back(sessionId, json::parse(envelopeJson));
    }
};

// Admits everyone but the broke, and records what moved.
struct RecordingLedger : MatchLedger {
    std::vector<MatchResult> results;
    std::vector<std::pair<std::string, std::string>> admitted;  // match, user
    std::vector<std::string> refunds;                            // match ids
    std::set<std::string> broke;
    int settlementsToFail = 0;  // the next settlements the store refuses

    // The refusal is checked first, so a refused user leaves no entry in admitted. Entries are not
    // merged: admitting the same user to the same match twice shows up as two.
    Admission Admit(const std::string& matchId, const std::string& userId, std::int64_t fee) override {
        if (auto refusal = RefusalToPay(userId, fee)) return {false, *refusal};
        admitted.emplace_back(matchId, userId);
        return {true, ""};
    }
    std::optional<std::string> RefusalToPay(const std::string& userId, std::int64_t fee) override {
        // With a fee of 0 even a user listed in broke gets in.
        if (fee > 0 && broke.count(userId)) return "Not enough coins for the entry fee (" + std::to_string(fee) + " coins).";
        return std::nullopt;
    }
    void Settle(const MatchResult& r) override {
        // The throw comes before the result is stored, so results holds just the settlements that
        // went through. With settlementsToFail at 2, two calls throw and the third is recorded.
        if (settlementsToFail > 0) {
            --settlementsToFail;
            throw std::runtime_error("disk I/O error");
        }
        results.push_back(r);
    }
    void Refund(const std::string& matchId) override { refunds.push_back(matchId); }
    // Gifts: what was taken, and the coins of users who have only so many.
    std::vector<std::pair<std::string, std::int64_t>> gifts;
    // A user without an entry here can pay any price. One with 25 coins pays 20, keeps 5 and is
    // then refused a gift of 10; the refusal takes nothing and adds nothing to gifts.
    std::map<std::string, std::int64_t> giftCoins;
    std::optional<std::string> ChargeGift(const std::string&, const std::string& userId, std::int64_t price) override {
        auto coins = giftCoins.find(userId);
        if (coins != giftCoins.end()) {
            if (coins->second < price) return "Not enough coins for this gift (" + std::to_string(price) + " coins).";
            coins->second -= price;
        }
        gifts.emplace_back(userId, price);
        return std::nullopt;
    }
};

// These times pass only as a test advances the hub, so they are small and easy to add up. A bot's
// longest delay, 150 ms, stays well inside the 1000 ms turn limit.
inline MatchSettings ShortSettings() {
    MatchSettings s;
    s.botMoveMinMs = 100;
    s.botMoveMaxMs = 150;
    s.hokmLimitMs = 1300;
    s.turnLimitMs = 1000;
    s.pingIntervalMs = 200;
    s.matchmakerIntervalMs = 100;
    s.matchmakerMaxWaitMs = 800;
    s.startWaitMs = 1500;
    s.roundEndPauseMs = 300;
    s.finishedGraceMs = 500;
    s.resultRetryMs = 400;
    s.reconnectGraceMs = 3000;
    s.inputQueueLimit = 16;
    // Stakes are numbered from 1, so stake 1 is the first entry and stake 4 the last; RoundsOf
    // subtracts 1 for that reason.
    s.stakes = {{1, 100}, {2, 500}, {1, 2000}, {3, 10000}};
    s.giftPrices = {0, 10, 20, 30, 50};
    return s;
}

// The session number changes the session id alone: User(1) is user1 on user1-s0, and User(1, 1) is
// the same user on a second session, user1-s1.
inline Presence User(int n, int session = 0) {
    std::string id = "user" + std::to_string(n);
    return Presence{id, id + "-s" + std::to_string(session), "name" + std::to_string(n)};
}

inline const char* kQuery = "+properties.mode:hokm +properties.open:{0}";

// The stake goes in twice because two tickets pair up when each one's query accepts the other's
// properties. Ticket(2) asks for open:2 and also offers open = 2.
inline json Ticket(int stake) {
    std::string query = kQuery;
    // The 3 is the length of the "{0}" placeholder in kQuery; the two must change together.
    query.replace(query.find("{0}"), 3, std::to_string(stake));
    return {{"matchmaker_add",
             {{"query", query},
              {"min_count", 2},
              {"max_count", 4},
              {"string_properties", {{"mode", "hokm"}}},
              {"numeric_properties", {{"open", stake}}}}}};
}

struct Event {
    int opCode;
    json data;
    // Data without an eventName gives an empty name, which matches no event; data that is not a
    // JSON object makes value throw.
    std::string name() const { return data.value("eventName", ""); }
};

// The match events among envelopes, and the error messages.
inline std::vector<Event> EventsIn(const std::vector<json>& envelopes, bool withPings = false) {
    std::vector<Event> events;
    for (const json& e : envelopes) {
        if (!e.contains("match_data")) continue;
        // The event is JSON text in a string inside the envelope, hence the second parse.
        Event ev{e["match_data"]["op_code"].get<int>(), json::parse(e["match_data"]["data"].get<std::string>())};
        // Pings come by the clock and would turn up between the events a test compares, so they
        // are left out unless asked for.
        if (withPings || ev.name() != "ping") events.push_back(ev);
    }
    return events;
}
inline std::vector<std::string> ErrorsIn(const std::vector<json>& envelopes) {
    std::vector<std::string> errors;
    for (const json& e : envelopes) {
        if (e.contains("error")) errors.push_back(e["error"]["message"].get<std::string>());
    }
    return errors;
}

class MatchHubTest : public ::testing::Test {
protected:
    MatchHubTest() : MatchHubTest(ShortSettings()) {}
    explicit MatchHubTest(MatchSettings s) : settings(std::move(s)) {}

    // out, ledger and settings must stay declared above hub: members are built in the order of
    // declaration, and hub's initialiser uses all three.
    RecordingSender out;
    RecordingLedger ledger;
    MatchSettings settings;
    MatchHub hub{out, ledger, settings, 42};
    std::map<std::string, std::size_t> seen;  // session -> envelopes already read

    void Send(const Presence& who, const json& envelope) {
        hub.HandleEnvelope(who, envelope);
        // The zero step lets the hub act on the input without moving its clock, so a test can read
        // the answer next and no time limit comes nearer by sending.
        hub.AdvanceTime(0);
    }
    void SendOp(const Presence& who, const std::string& matchId, protocol::OpCode op, const json& body) {
        Send(who, {{"match_data_send", {{"match_id", matchId}, {"op_code", static_cast<int>(op)}, {"data", body.dump()}}}});
    }

    // Envelopes to a session since the last read.
    std::vector<json> Take(const Presence& who) {
        std::vector<json> fresh;
        // The first read of a session creates its entry as 0 and so returns everything sent to it.
        // index counts this session's envelopes alone, so traffic to others does not shift it.
        // With 2 already read and 3 present, the third is returned and the mark becomes 3.
        std::size_t& from = seen[who.sessionId];
        std::size_t index = 0;
        for (const auto& [session, envelope] : out.sent) {
            if (session != who.sessionId) continue;
            if (index++ >= from) fresh.push_back(envelope);
        }
        from = index;
        return fresh;
    }
    std::vector<Event> TakeEvents(const Presence& who) { return EventsIn(Take(who)); }

    int RoundsOf(int stake) const { return settings.stakes[static_cast<std::size_t>(stake - 1)].rounds; }

    // Four humans matched at a stake and joined, each having sent ready and the stake's round count.
    std::string FourHumanMatch(int stake) {
        for (int n = 1; n <= 4; ++n) Send(User(n), Ticket(stake));
        // One interval is enough for the matchmaker to run, and a full group of four does not have
        // to wait out matchmakerMaxWaitMs.
        hub.AdvanceTime(settings.matchmakerIntervalMs);
        std::string id;
        for (int n = 1; n <= 4; ++n) {
            // Take also marks these envelopes as read, so a test's first Take after this method
            // starts with the answers to the joins below.
            for (const json& e : Take(User(n))) {
                if (e.contains("matchmaker_matched")) id = e["matchmaker_matched"]["match_id"].get<std::string>();
            }
        }
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a method that returns a string.
        EXPECT_FALSE(id.empty());
        for (int n = 1; n <= 4; ++n) Send(User(n), {{"cid", "j"}, {"match_join", {{"match_id", id}}}});
        for (int n = 1; n <= 4; ++n) {
            SendOp(User(n), id, protocol::OpCode::GameReady, {{"eventName", "trump_chosen"}, {"trump", ""}});
            SendOp(User(n), id, protocol::OpCode::RoundCount, {{"eventName", "set_round"}, {"round", RoundsOf(stake)}});
        }
        return id;
    }
};

// What one client knows, built from the events it receives.
struct Client {
    Presence who;
    int place = 0;
    int leader = 0;
    int turn = 0;
    std::string trump;
    std::vector<protocol::PlayCard> hand;
    std::vector<protocol::TrickItem> trick;

    void Apply(const Event& e) {
        std::string name = e.name();
        if (name == "your_hand") {
            // A new hand resets what belonged to the round before. turn keeps its old value until
            // trump_chosen names the player to start.
            auto cards = protocol::DecodeAs<protocol::CardsData>(e.data);
            hand = cards.hand;
            place = cards.player_index;
            leader = cards.leader;
            trump.clear();
            trick.clear();
        } else if (name == "trump_chosen") {
            trump = e.data["trump"];
            turn = e.data["player"];
        } else if (name == "card_played") {
            auto played = protocol::DecodeAs<protocol::GenericEvent>(e.data);
            // The card leaves the hand when the server announces it, not when the client sends it,
            // so a refused card is still held.
            if (played.player == place) std::erase(hand, played.card);
            trick.push_back({played.player, played.card});
            // Places run from 1 to 4 and wrap: after 1 comes 2, after 4 comes 1. After a trick's
            // last card this is provisional, until trick_end sets the winner.
            turn = played.player % 4 + 1;
        } else if (name == "trick_end") {
            trick.clear();
            turn = e.data["winner"];
        }
    }
    // The first card of the hand that follows suit.
    protocol::PlayCard LegalCard() const {
        for (const auto& card : hand) {
            if (trick.empty() || card.suit == trick.front().card.suit) return card;
        }
        // Nothing in the hand follows the led suit, so any card will do. The hand must not be
        // empty here.
        return hand.front();
    }
    protocol::PlayCard OffSuitCard() const {
        // Breaking suit is possible just when the hand holds the led suit and another one too;
        // otherwise the result is a default PlayCard, which the caller has to tell apart. A card
        // must already have been led, since trick.front() is read.
        bool holdsLed = false;
        for (const auto& card : hand) holdsLed = holdsLed || card.suit == trick.front().card.suit;
        for (const auto& card : hand) {
            if (holdsLed && card.suit != trick.front().card.suit) return card;
        }
        return {};
    }
};

// The player index is the caller's to choose and is not checked against the card's holder, so a
// test can also claim another seat.
inline json CardBody(const protocol::PlayCard& card, int playerIndex) {
    return {{"eventName", "card_played"}, {"card", {{"suit", card.suit}, {"value", card.value}}}, {"player_index", playerIndex}};
}

}  // namespace hokm::server::testing
