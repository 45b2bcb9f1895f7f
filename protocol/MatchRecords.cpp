/*
 * Converts cards, trick items and scores to and from JSON, and cards between their wire texts and
 * the rules' Card. Larger messages build on these overloads through ReadRecord and ToJsonArray.
 */
#include "protocol/MatchRecords.h"

#include "protocol/CardText.h"

namespace hokm::protocol {

PlayCard PlayCard::Of(Suit suit, Rank rank) { return PlayCard{SuitToServerString(suit), RankToServerString(rank)}; }

// Cannot report bad text, so input that must be refused has to pass the strict parsers first, as
// ReadCard in MatchHistory.cpp does.
Card PlayCard::ToCard() const { return Card(SuitFromServerString(suit), RankFromServerRank(value)); }

OrderedJson ToJson(const PlayCard& card) {
    OrderedJson j;
    j["suit"] = card.suit;
    j["value"] = card.value;
    return j;
}

OrderedJson ToJson(const TrickItem& item) {
    OrderedJson j;
    j["player"] = item.player;
    j["card"] = ToJson(item.card);
    return j;
}

OrderedJson ToJson(const Score& score) {
    OrderedJson j;
    j["teamA"] = score.teamA;
    j["teamB"] = score.teamB;
    return j;
}

void FromJson(const Json& j, PlayCard& card) {
    ReadField(j, "suit", card.suit);
    ReadField(j, "value", card.value);
}

// A missing card leaves item.card as it was.
void FromJson(const Json& j, TrickItem& item) {
    ReadField(j, "player", item.player);
    ReadRecord(j, "card", item.card);
}

void FromJson(const Json& j, Score& score) {
    ReadField(j, "teamA", score.teamA);
    ReadField(j, "teamB", score.teamB);
}

}  // namespace hokm::protocol
