/*
 * Turns the match event records into JSON and back, and decodes the text of an incoming event.
 * Each ToJson sets its keys in the order they are sent, and its FromJson reads the same keys, so a
 * renamed key must change in both. Round, commitment and seed are left out of some events when
 * unset. Incoming text goes through DecodeEvent first, which fills a GenericEvent to learn the
 * name and returns the JSON, from which the event's own record can then be read.
 */
#include "protocol/ServerEvents.h"

namespace hokm::protocol {

// The record has its own eventName, but EventText skips that key and keeps the name it was given.
OrderedJson ToJson(const GenericEvent& e) {
    OrderedJson j;
    j["eventName"] = e.eventName;
    j["trump"] = e.trump;
    j["card"] = ToJson(e.card);
    j["player"] = e.player;
    j["auto_played"] = e.auto_played;
    return j;
}

OrderedJson ToJson(const PingData& e) {
    OrderedJson j;
    j["current_tick"] = e.current_tick;
    return j;
}

OrderedJson ToJson(const NewRoundData& e) {
    OrderedJson j;
    j["round"] = e.round;
    j["leader"] = e.leader;
    // An empty commitment leaves the key out altogether instead of sending an empty string.
    if (!e.commitment.empty()) j["commitment"] = e.commitment;
    return j;
}

OrderedJson ToJson(const RoundEndData& e) {
    OrderedJson j;
    j["round"] = e.round;
    j["winner"] = e.winner;
    j["scoreA"] = e.scoreA;
    j["scoreB"] = e.scoreB;
    if (!e.seed.empty()) j["seed"] = e.seed;
    return j;
}

OrderedJson ToJson(const TrickEndData& e) {
    OrderedJson j;
    j["winner"] = e.winner;
    j["scores"] = ToJson(e.scores);
    return j;
}

// The leader is a number here, while NewRoundData carries it as text.
OrderedJson ToJson(const MatchStartedData& e) {
    OrderedJson j;
    j["leader"] = e.leader;
    // 0 stands for not set, so a round numbered 0 could not be sent.
    if (e.round != 0) j["round"] = e.round;
    if (!e.commitment.empty()) j["commitment"] = e.commitment;
    return j;
}

// Round and seed are tested separately, so either can appear without the other.
OrderedJson ToJson(const MatchEndData& e) {
    OrderedJson j;
    j["winner"] = e.winner;
    if (e.round != 0) j["round"] = e.round;
    if (!e.seed.empty()) j["seed"] = e.seed;
    return j;
}

OrderedJson ToJson(const ResultPendingData& e) {
    OrderedJson j;
    j["winner"] = e.winner;
    j["message"] = e.message;
    return j;
}

OrderedJson ToJson(const CardsData& e) {
    OrderedJson j;
    j["hand"] = ToJsonArray(e.hand);
    j["player_index"] = e.player_index;
    j["leader"] = e.leader;
    j["player_names"] = e.player_names;
    j["player_ids"] = e.player_ids;
    return j;
}

// Trump and trump_selected are sent in any case, also before a hokm is named; only round and
// commitment can be missing. Seats follow them even when the list is empty.
OrderedJson ToJson(const GameStateData& e) {
    OrderedJson j;
    j["hand"] = ToJsonArray(e.hand);
    j["player_index"] = e.player_index;
    j["trump"] = e.trump;
    j["trump_selected"] = e.trump_selected;
    j["scores"] = ToJson(e.scores);
    j["round_wins"] = ToJson(e.round_wins);
    j["current_turn"] = e.current_turn;
    j["leader"] = e.leader;
    j["turn"] = e.turn;
    j["trick"] = ToJsonArray(e.trick);
    if (e.round != 0) j["round"] = e.round;
    if (!e.commitment.empty()) j["commitment"] = e.commitment;
    j["seats"] = ToJsonArray(e.seats);
    return j;
}

OrderedJson ToJson(const ChooseTrumpData& e) {
    OrderedJson j;
    j["leader"] = e.leader;
    return j;
}

OrderedJson ToJson(const PlayerLeftData& e) {
    OrderedJson j;
    j["seat"] = e.seat;
    j["user_id"] = e.user_id;
    return j;
}

// Serves both the event of its own and the entries of seats in the game state, so a change here
// alters both.
OrderedJson ToJson(const SeatStateData& e) {
    OrderedJson j;
    j["player"] = e.player;
    j["state"] = e.state;
    j["grace_ms"] = e.grace_ms;
    return j;
}

// DecodeEvent runs this on every event, including those that have no card, trump or player.
void FromJson(const Json& j, GenericEvent& e) {
    ReadField(j, "eventName", e.eventName);
    ReadField(j, "trump", e.trump);
    ReadRecord(j, "card", e.card);
    ReadField(j, "player", e.player);
    ReadField(j, "auto_played", e.auto_played);
}

void FromJson(const Json& j, PingData& e) { ReadField(j, "current_tick", e.current_tick); }

void FromJson(const Json& j, NewRoundData& e) {
    ReadField(j, "round", e.round);
    ReadField(j, "leader", e.leader);
    // The key may be absent, since ToJson drops an empty commitment.
    ReadField(j, "commitment", e.commitment);
}

void FromJson(const Json& j, RoundEndData& e) {
    ReadField(j, "round", e.round);
    ReadField(j, "winner", e.winner);
    ReadField(j, "scoreA", e.scoreA);
    ReadField(j, "scoreB", e.scoreB);
    // Absent when the sender had no seed to reveal.
    ReadField(j, "seed", e.seed);
}

void FromJson(const Json& j, TrickEndData& e) {
    ReadField(j, "winner", e.winner);
    ReadRecord(j, "scores", e.scores);
}

void FromJson(const Json& j, MatchStartedData& e) {
    ReadField(j, "leader", e.leader);
    ReadField(j, "round", e.round);
    ReadField(j, "commitment", e.commitment);
}

void FromJson(const Json& j, MatchEndData& e) {
    ReadField(j, "winner", e.winner);
    ReadField(j, "round", e.round);
    ReadField(j, "seed", e.seed);
}

void FromJson(const Json& j, ResultPendingData& e) {
    ReadField(j, "winner", e.winner);
    ReadField(j, "message", e.message);
}

void FromJson(const Json& j, CardsData& e) {
    ReadRecords(j, "hand", e.hand);
    ReadField(j, "player_index", e.player_index);
    ReadField(j, "leader", e.leader);
    ReadField(j, "player_names", e.player_names);
    ReadField(j, "player_ids", e.player_ids);
}

// Plain values go through ReadField, a nested record through ReadRecord and lists of records
// through ReadRecords; the helper must fit the field's type.
void FromJson(const Json& j, GameStateData& e) {
    ReadRecords(j, "hand", e.hand);
    ReadField(j, "player_index", e.player_index);
    ReadField(j, "trump", e.trump);
    ReadField(j, "trump_selected", e.trump_selected);
    ReadRecord(j, "scores", e.scores);
    ReadRecord(j, "round_wins", e.round_wins);
    ReadField(j, "current_turn", e.current_turn);
    ReadField(j, "leader", e.leader);
    ReadField(j, "turn", e.turn);
    ReadRecords(j, "trick", e.trick);
    ReadField(j, "round", e.round);
    ReadField(j, "commitment", e.commitment);
    ReadRecords(j, "seats", e.seats);
}

void FromJson(const Json& j, ChooseTrumpData& e) { ReadField(j, "leader", e.leader); }

void FromJson(const Json& j, PlayerLeftData& e) {
    ReadField(j, "seat", e.seat);
    ReadField(j, "user_id", e.user_id);
}

void FromJson(const Json& j, SeatStateData& e) {
    ReadField(j, "player", e.player);
    ReadField(j, "state", e.state);
    ReadField(j, "grace_ms", e.grace_ms);
}

namespace {

// Every "event" key (the word in quotes) reads as "eventName".
std::string RenameEventKey(std::string_view text) {
    static constexpr std::string_view kFrom = "\"event\"";
    static constexpr std::string_view kTo = "\"eventName\"";
    std::string out;
    // A replacement adds 4 characters, 11 for 7, so this leaves room for two; more of them only
    // cost a reallocation.
    out.reserve(text.size() + 8);
    std::size_t pos = 0;
    while (true) {
        std::size_t hit = text.find(kFrom, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(kTo);
        // Continues behind the hit in the source text, so replaced text is not searched again.
        pos = hit + kFrom.size();
    }
    // The rest after the last hit, or the whole text when there was none.
    out.append(text.substr(pos));
    return out;
}

}  // namespace

// Use generic only when a value comes back: text that does not parse leaves its old contents, and
// a missing name is noticed after it has been overwritten.
std::optional<Json> DecodeEvent(std::string_view text, GenericEvent& generic) {
    Json j = ParseObject(RenameEventKey(text));
    if (j.is_null()) return std::nullopt;
    // Clears what an earlier event left, so that a field missing from this one reads as its
    // default.
    generic = GenericEvent{};
    FromJson(j, generic);
    if (generic.eventName.empty()) return std::nullopt;
    return j;
}

}  // namespace hokm::protocol
