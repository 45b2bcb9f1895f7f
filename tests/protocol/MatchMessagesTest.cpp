/*
 * Pins the JSON wire form of client messages and server events, in both directions. Outgoing
 * structs go through ToJson or EventText and are compared as exact text, so key names, key order
 * and spacing are all part of the check. Incoming text goes through DecodeEvent, which fills a
 * GenericEvent and hands back the parsed JSON, and DecodeAs then reads the event's own struct from
 * that JSON. The last test joins both halves by decoding what EventText wrote. The tests share no
 * state.
 */
#include <gtest/gtest.h>

#include "protocol/ClientMessages.h"
#include "protocol/ServerEvents.h"

namespace hokm::protocol {
namespace {

TEST(ClientMessages, EncodeInFieldOrderWithoutWhitespace) {
    EXPECT_EQ(ToJson(ChooseTrumpMessage{.trump = "Hearts"}).dump(), R"({"eventName":"trump_chosen","trump":"Hearts"})");
    // An unset trump is still sent, as an empty text; the key is not dropped as the optional deal
    // fields are.
    EXPECT_EQ(ToJson(ChooseTrumpMessage{}).dump(), R"({"eventName":"trump_chosen","trump":""})");
    // The rank travels as the text "10", while player_index stays a JSON number.
    EXPECT_EQ(ToJson(PlayCardMessage{.card = PlayCard::Of(Suit::Spades, Rank::Ten), .player_index = 3}).dump(),
              R"({"eventName":"card_played","card":{"suit":"Spades","value":"10"},"player_index":3})");
    EXPECT_EQ(ToJson(SetRoundData{.round = 5}).dump(), R"({"eventName":"set_round","round":5})");
    EXPECT_EQ(ToJson(ChatEmojiData{2, true, 3, 4}).dump(), R"({"id":2,"isChat":true,"tab":3,"player":4})");
    // Distinct values show a swap of from and to, which would go unnoticed if both were equal.
    EXPECT_EQ(ToJson(GiftData{1, 2, 3}).dump(), R"({"id":1,"from":2,"to":3})");
    EXPECT_EQ(ToJson(ResignData{"u1"}).dump(), R"({"id":"u1"})");
}

TEST(ServerEvents, EventTextPutsTheNameFirst) {
    CardsData hand{{PlayCard::Of(Suit::Hearts, Rank::Ace)}, 2, 1, {"a", "b", "c", "d"}, {"u", "ai_2", "ai_3", "ai_4"}};
    EXPECT_EQ(EventText(events::kYourHand, hand),
              R"({"eventName":"your_hand","hand":[{"suit":"Hearts","value":"A"}],"player_index":2,"leader":1,)"
              R"("player_names":["a","b","c","d"],"player_ids":["u","ai_2","ai_3","ai_4"]})");
    // The name is given twice, in the struct and as EventText's argument, yet the text must hold
    // eventName once. The empty trump is written as well.
    GenericEvent played{events::kCardPlayed, "", PlayCard::Of(Suit::Clubs, Rank::Two), 4, true};
    EXPECT_EQ(EventText(events::kCardPlayed, played),
              R"({"eventName":"card_played","trump":"","card":{"suit":"Clubs","value":"2"},"player":4,"auto_played":true})");
}

// The deal's commitment and seed ride as optional fields: absent until set, read back when present.
TEST(ServerEvents, DealProofFieldsAreSentOnlyWhenSet) {
    EXPECT_EQ(EventText(events::kMatchStarted, MatchStartedData{2}), R"({"eventName":"match_started","leader":2})");
    EXPECT_EQ(EventText(events::kMatchStarted, MatchStartedData{2, 1, "ab"}),
              R"({"eventName":"match_started","leader":2,"round":1,"commitment":"ab"})");
    // A score of 0 is a real value and is written; the unset seed leaves no key at all.
    EXPECT_EQ(EventText(events::kRoundEnd, RoundEndData{1, "teamA", 1, 0}),
              R"({"eventName":"round_end","round":1,"winner":"teamA","scoreA":1,"scoreB":0})");
    EXPECT_EQ(EventText(events::kMatchEnd, MatchEndData{"teamB", 2, "cd"}),
              R"({"eventName":"match_end","winner":"teamB","round":2,"seed":"cd"})");
    EXPECT_EQ(EventText(events::kSeatState, SeatStateData{3, seat_states::kReconnecting, 30000}),
              R"({"eventName":"seat_state","player":3,"state":"reconnecting","grace_ms":30000})");

    // The leader arrives as a text here, and the commitment after it must still be read: one
    // mistyped field does not spoil its neighbours.
    const auto round = DecodeAs<NewRoundData>(Json::parse(R"({"round":2,"leader":"3","commitment":"ef"})"));
    EXPECT_EQ(round.commitment, "ef");
    const auto end = DecodeAs<RoundEndData>(Json::parse(R"({"round":2,"seed":"01"})"));
    EXPECT_EQ(end.seed, "01");
    const auto state = DecodeAs<GameStateData>(Json::parse(R"({"round":4,"commitment":"99"})"));
    EXPECT_EQ(state.round, 4);
    EXPECT_EQ(state.commitment, "99");
}

TEST(ServerEvents, DecodesTheEventKeyAndTheEventNameKeyAlike) {
    // Both spellings of the key must end up in the same eventName member, so code after decoding
    // needs to look in one place.
    for (const char* text : {R"({"event":"card_played","player":3,"card":{"suit":"Spades","value":"10"},"auto_played":true})",
                             R"({"eventName":"card_played","player":3,"card":{"suit":"Spades","value":"10"},"auto_played":true})"}) {
        GenericEvent e;
        ASSERT_TRUE(DecodeEvent(text, e)) << text;
        EXPECT_EQ(e.eventName, "card_played");
        EXPECT_EQ(e.player, 3);
        EXPECT_TRUE(e.auto_played);
        Card card = e.card.ToCard();
        EXPECT_EQ(card.CardSuit, Suit::Spades);
        EXPECT_EQ(card.CardRank, Rank::Ten);
    }
}

TEST(ServerEvents, UndecodableOrNamelessMessagesAreRejected) {
    GenericEvent e;
    // The cases fail for different reasons: broken JSON, a list instead of an object, no name, an
    // empty name, and a name that is a number.
    for (const char* text : {"not json", "[1,2]", R"({"player":1})", R"({"eventName":""})", R"({"eventName":7})"}) {
        EXPECT_FALSE(DecodeEvent(text, e)) << text;
    }
}

TEST(ServerEvents, DecodingIgnoresUnknownKeysAndKeepsDefaultsForMissingOrMistyped) {
    GenericEvent generic;
    // The returned JSON is kept so that the second decode below works from the parsed value and
    // not from the text again.
    auto j = DecodeEvent(R"({"eventName":"your_hand","player_index":"2","leader":3,"extra":{"x":1}})", generic);
    ASSERT_TRUE(j);
    auto hand = DecodeAs<CardsData>(*j);
    EXPECT_TRUE(hand.hand.empty());
    EXPECT_EQ(hand.player_index, 0);  // a text is not a number
    EXPECT_EQ(hand.leader, 3);
    EXPECT_TRUE(hand.player_names.empty());

    // 4294967297 is 2^32 + 1, so a plain cut to 32 bits would give 1 and name a real player. The
    // expected 0 shows that the value is dropped instead.
    auto big = DecodeAs<TrickEndData>(Json::parse(R"({"winner":4294967297,"scores":{"teamA":3}})"));
    EXPECT_EQ(big.winner, 0);  // out of 32-bit range
    EXPECT_EQ(big.scores, (Score{3, 0}));
}

TEST(ServerEvents, GameStateRoundTrips) {
    GameStateData state;
    state.hand = {PlayCard::Of(Suit::Diamonds, Rank::Queen), PlayCard::Of(Suit::Hearts, Rank::Three)};
    state.player_index = 2;
    state.trump = "Spades";
    state.trump_selected = true;
    state.scores = {3, 4};
    state.round_wins = {1, 0};
    state.current_turn = 3;
    state.leader = 1;
    state.turn = 3;
    state.trick = {{1, PlayCard::Of(Suit::Clubs, Rank::King)}, {2, PlayCard::Of(Suit::Clubs, Rank::Five)}};
    GenericEvent generic;
    // Writer and reader must agree on the key names: a checked field whose key differs on one side
    // would come back as its default and fail below.
    auto j = DecodeEvent(EventText(events::kGameState, state), generic);
    ASSERT_TRUE(j);
    EXPECT_EQ(generic.eventName, "game_state");
    auto back = DecodeAs<GameStateData>(*j);
    EXPECT_EQ(back.hand, state.hand);
    EXPECT_EQ(back.trick, state.trick);
    EXPECT_EQ(back.trump, "Spades");
    EXPECT_TRUE(back.trump_selected);
    EXPECT_EQ(back.scores, state.scores);
    EXPECT_EQ(back.round_wins, state.round_wins);
    EXPECT_EQ(back.turn, 3);
    EXPECT_EQ(back.leader, 1);
}

}  // namespace
}  // namespace hokm::protocol
