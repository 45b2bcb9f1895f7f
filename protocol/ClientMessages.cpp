/*
 * Converts the messages a client sends to and from JSON. The ToJson overloads assign their keys in
 * wire order, which OrderedJson keeps, while the FromJson overloads fill an existing record
 * through the tolerant ReadField and ReadRecord. A bad message therefore raises no error here; the
 * affected fields just keep the values they had. A key must be spelled the same in both
 * directions, or its field silently stays unread.
 */
#include "protocol/ClientMessages.h"

namespace hokm::protocol {

OrderedJson ToJson(const ChooseTrumpMessage& m) {
    OrderedJson j;
    j["eventName"] = m.eventName;
    j["trump"] = m.trump;
    return j;
}

OrderedJson ToJson(const SetRoundData& m) {
    OrderedJson j;
    j["eventName"] = m.eventName;
    j["round"] = m.round;
    return j;
}

OrderedJson ToJson(const PlayCardMessage& m) {
    OrderedJson j;
    j["eventName"] = m.eventName;
    j["card"] = ToJson(m.card);
    j["player_index"] = m.player_index;
    return j;
}

OrderedJson ToJson(const GetGameStateMessage& m) {
    OrderedJson j;
    j["player_index"] = m.player_index;
    return j;
}

OrderedJson ToJson(const ResignData& m) {
    OrderedJson j;
    j["id"] = m.id;
    return j;
}

OrderedJson ToJson(const ChatEmojiData& m) {
    OrderedJson j;
    j["id"] = m.id;
    j["isChat"] = m.isChat;
    j["tab"] = m.tab;
    j["player"] = m.player;
    return j;
}

OrderedJson ToJson(const GiftData& m) {
    OrderedJson j;
    j["id"] = m.id;
    j["from"] = m.from;
    j["to"] = m.to;
    return j;
}

// Fills m in place: {"trump":"Clubs"} read into a fresh record sets trump and leaves eventName at
// its default.
void FromJson(const Json& j, ChooseTrumpMessage& m) {
    ReadField(j, "eventName", m.eventName);
    ReadField(j, "trump", m.trump);
}

void FromJson(const Json& j, SetRoundData& m) {
    ReadField(j, "eventName", m.eventName);
    ReadField(j, "round", m.round);
}

// When "card" is not an object, m.card stays untouched; neither the card texts nor player_index
// are validated here.
void FromJson(const Json& j, PlayCardMessage& m) {
    ReadField(j, "eventName", m.eventName);
    ReadRecord(j, "card", m.card);
    ReadField(j, "player_index", m.player_index);
}

void FromJson(const Json& j, GetGameStateMessage& m) { ReadField(j, "player_index", m.player_index); }

void FromJson(const Json& j, ResignData& m) { ReadField(j, "id", m.id); }

void FromJson(const Json& j, ChatEmojiData& m) {
    ReadField(j, "id", m.id);
    ReadField(j, "isChat", m.isChat);
    ReadField(j, "tab", m.tab);
    ReadField(j, "player", m.player);
}

void FromJson(const Json& j, GiftData& m) {
    ReadField(j, "id", m.id);
    ReadField(j, "from", m.from);
    ReadField(j, "to", m.to);
}

}  // namespace hokm::protocol
