#pragma once
// Records a client sends as match messages (and chat / gift, which the
// server relays back under the same shape).

#include <cstdint>
#include <string>

#include "protocol/MatchRecords.h"

namespace hokm::protocol {

// Op 1 with the suit name; ops 3 and 11 with an empty trump.
struct ChooseTrumpMessage {
    std::string eventName = "trump_chosen";
    std::string trump;
};

// Op 5: the round wins that end the game.
struct SetRoundData {
    std::string eventName = "set_round";
    std::int32_t round = 0;
};

// Op 2.
struct PlayCardMessage {
    std::string eventName = "card_played";
    PlayCard card;
    std::int32_t player_index = 0;
};

// Op 12.
struct GetGameStateMessage {
    std::int32_t player_index = 0;
};

// Op 13.
struct ResignData {
    std::string id;
};

// Op 4, and the `chat` event.
struct ChatEmojiData {
    std::int32_t id = 0;
    bool isChat = false;
    std::int32_t tab = 0;
    std::int32_t player = 0;
};

// Op 6, and the `gift` event.
struct GiftData {
    std::int32_t id = 0;
    std::int32_t from = 0;
    std::int32_t to = 0;
};

OrderedJson ToJson(const ChooseTrumpMessage& m);
OrderedJson ToJson(const SetRoundData& m);
OrderedJson ToJson(const PlayCardMessage& m);
OrderedJson ToJson(const GetGameStateMessage& m);
OrderedJson ToJson(const ResignData& m);
OrderedJson ToJson(const ChatEmojiData& m);
OrderedJson ToJson(const GiftData& m);

void FromJson(const Json& j, ChooseTrumpMessage& m);
void FromJson(const Json& j, SetRoundData& m);
void FromJson(const Json& j, PlayCardMessage& m);
void FromJson(const Json& j, GetGameStateMessage& m);
void FromJson(const Json& j, ResignData& m);
void FromJson(const Json& j, ChatEmojiData& m);
void FromJson(const Json& j, GiftData& m);

}  // namespace hokm::protocol
