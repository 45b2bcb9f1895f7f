#pragma once
// Records of the events the server sends during a match. Every event's JSON
// carries its name under "eventName" first, then the record's fields.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/ClientMessages.h"
#include "protocol/MatchRecords.h"

namespace hokm::protocol {

namespace events {
inline constexpr const char* kYourHand = "your_hand";
inline constexpr const char* kChooseTrump = "choose_trump";
inline constexpr const char* kTrumpChosen = "trump_chosen";
inline constexpr const char* kCardPlayed = "card_played";
inline constexpr const char* kTrickEnd = "trick_end";
inline constexpr const char* kRoundEnd = "round_end";
inline constexpr const char* kNewRound = "new_round";
inline constexpr const char* kMatchStarted = "match_started";
inline constexpr const char* kMatchEnd = "match_end";
inline constexpr const char* kResultPending = "result_pending";
inline constexpr const char* kPing = "ping";
inline constexpr const char* kGameState = "game_state";
inline constexpr const char* kPlayerLeft = "player_left";
inline constexpr const char* kSeatState = "seat_state";
inline constexpr const char* kChat = "chat";
inline constexpr const char* kGift = "gift";
}  // namespace events

// The first decoding of every event; trump_chosen and card_played use it whole.
struct GenericEvent {
    std::string eventName;
    std::string trump;
    PlayCard card;
    std::int32_t player = 0;
    bool auto_played = false;
};

struct PingData {
    std::int32_t current_tick = 0;
};

struct NewRoundData {
    std::int32_t round = 0;
    std::string leader;
    std::string commitment{};  // of this round's deal; sent only when set
};

struct RoundEndData {
    std::int32_t round = 0;
    std::string winner;
    std::int32_t scoreA = 0;
    std::int32_t scoreB = 0;
    std::string seed{};  // of the round that ended, revealed; sent only when set
};

struct TrickEndData {
    std::int32_t winner = 0;  // seat
    Score scores;             // tricks this round
};

struct MatchStartedData {
    std::int32_t leader = 0;
    std::int32_t round = 0;    // 1 with the first round's commitment; sent only when set
    std::string commitment{};
};

struct MatchEndData {
    std::string winner;
    // The round a resignation cut short and its seed; sent only when set.
    std::int32_t round = 0;
    std::string seed{};
};

// The match is over but its result is not stored yet; match_end follows once it is.
struct ResultPendingData {
    std::string winner;
    std::string message;
};

// your_hand
struct CardsData {
    std::vector<PlayCard> hand;
    std::int32_t player_index = 0;
    std::int32_t leader = 0;
    std::vector<std::string> player_names;
    std::vector<std::string> player_ids;
};

// A human seat's connection: "reconnecting" (grace_ms left), "bot", "back";
// in game_state a seat where the player is "present".
namespace seat_states {
inline constexpr const char* kReconnecting = "reconnecting";
inline constexpr const char* kBot = "bot";
inline constexpr const char* kBack = "back";
inline constexpr const char* kPresent = "present";
}  // namespace seat_states

struct SeatStateData {
    std::int32_t player = 0;  // place
    std::string state;
    std::int64_t grace_ms = 0;
};

struct GameStateData {
    std::vector<PlayCard> hand;
    std::int32_t player_index = 0;
    std::string trump;
    bool trump_selected = false;
    Score scores;      // tricks this round
    Score round_wins;  // game points
    std::int32_t current_turn = 0;
    std::int32_t leader = 0;
    std::int32_t turn = 0;
    std::vector<TrickItem> trick;
    std::int32_t round = 0;    // the round in play and its commitment; sent only when set
    std::string commitment{};
    std::vector<SeatStateData> seats{};  // every human seat's connection, by place
};

struct ChooseTrumpData {
    std::int32_t leader = 0;
};

struct PlayerLeftData {
    std::int32_t seat = 0;
    std::string user_id;
};

// Record fields in their order, without the event name.
OrderedJson ToJson(const GenericEvent& e);
OrderedJson ToJson(const PingData& e);
OrderedJson ToJson(const NewRoundData& e);
OrderedJson ToJson(const RoundEndData& e);
OrderedJson ToJson(const TrickEndData& e);
OrderedJson ToJson(const MatchStartedData& e);
OrderedJson ToJson(const MatchEndData& e);
OrderedJson ToJson(const ResultPendingData& e);
OrderedJson ToJson(const CardsData& e);
OrderedJson ToJson(const GameStateData& e);
OrderedJson ToJson(const ChooseTrumpData& e);
OrderedJson ToJson(const PlayerLeftData& e);
OrderedJson ToJson(const SeatStateData& e);

void FromJson(const Json& j, GenericEvent& e);
void FromJson(const Json& j, PingData& e);
void FromJson(const Json& j, NewRoundData& e);
void FromJson(const Json& j, RoundEndData& e);
void FromJson(const Json& j, TrickEndData& e);
void FromJson(const Json& j, MatchStartedData& e);
void FromJson(const Json& j, MatchEndData& e);
void FromJson(const Json& j, ResultPendingData& e);
void FromJson(const Json& j, CardsData& e);
void FromJson(const Json& j, GameStateData& e);
void FromJson(const Json& j, ChooseTrumpData& e);
void FromJson(const Json& j, PlayerLeftData& e);
void FromJson(const Json& j, SeatStateData& e);

// The event's text as sent: {"eventName":name, ...fields}. A record that has
// its own eventName (GenericEvent) keeps it in first place.
template <class Record>
std::string EventText(std::string_view name, const Record& record) {
    OrderedJson j;
    j["eventName"] = name;
    OrderedJson fields = ToJson(record);
    for (auto& [key, value] : fields.items()) {
        if (key != "eventName") j[key] = std::move(value);
    }
    return j.dump();
}

// Reads an event the way the client does: the key "event" counts as
// "eventName"; null when the text is not an object or has no event name.
std::optional<Json> DecodeEvent(std::string_view text, GenericEvent& generic);

template <class Record>
Record DecodeAs(const Json& j) {
    Record r;
    FromJson(j, r);
    return r;
}

}  // namespace hokm::protocol
