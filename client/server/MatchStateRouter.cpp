/*
 * Turns the text of a match message into calls on the online game controller. Route decodes the
 * event's name and common fields, drops names that Known does not list, and hands the rest to
 * Dispatch, which reads the event's own record from the same JSON where the common fields are not
 * enough. Nothing is kept here between messages: the controller, the place to fill in and the
 * round count callback come in through Target, and each may be absent.
 */
#include "client/server/MatchStateRouter.h"

#include <string>

#include "client/server/OnlineGameEvents.h"
#include "platform/Log.h"
#include "protocol/CardText.h"
#include "protocol/ServerEvents.h"

namespace hokm::client {

using namespace hokm::protocol;

namespace {

constexpr std::size_t kLoggedTextLength = 300;

// A text of 301 bytes comes out as its first 300 plus three dots, which keeps a huge message from
// flooding the log.
std::string Excerpt(std::string_view text) {
    return text.size() <= kLoggedTextLength ? std::string(text)
                                            : std::string(text.substr(0, kLoggedTextLength)) + "...";
}

// The event's effect on the controller; false when no controller runs.
bool Dispatch(const std::string& name, const Json& j, const GenericEvent& generic,
              const MatchStateRouter::Target& target) {
    OnlineGameEvents* game = target.game;
    if (name == events::kYourHand) {
        // Decoded even without a controller, because myPlace still needs player_index.
        const auto hand = DecodeAs<CardsData>(j);
        if (game)
            game->StartNewGame(MatchStateRouter::CardsOf(hand.hand), hand.player_index, hand.leader,
                               hand.player_names, hand.player_ids);
        if (target.myPlace) *target.myPlace = hand.player_index;
        return game != nullptr;
    }
    if (name == events::kGameState) {
        if (game) game->SetupGameStateAfteReJoin(DecodeAs<GameStateData>(j));
        // Runs with or without a controller, and after the controller has taken the state when
        // there is one.
        if (target.sendRoundCount) target.sendRoundCount();
        return game != nullptr;
    }
    // The two events above also serve Target's other members; the rest concern the controller
    // alone, so without one they end here.
    if (!game) return false;
    if (name == events::kTrumpChosen) {
        // Route has already filled generic with these fields, so no record of the event's own is
        // decoded.
        game->HokmSelected(SuitFromServerString(generic.trump), generic.player);
    } else if (name == events::kCardPlayed) {
        game->OnPlayCard(generic.player, generic.card.ToCard(), generic.auto_played);
    } else if (name == events::kTrickEnd) {
        const auto e = DecodeAs<TrickEndData>(j);
        game->EndTrickOnline(e.winner, e.scores.teamA, e.scores.teamB);
    } else if (name == events::kRoundEnd) {
        const auto e = DecodeAs<RoundEndData>(j);
        game->EndRound(e.round, e.winner, e.scoreA, e.scoreB);
        // An empty seed means there is nothing to reveal, so the controller is not called.
        if (!e.seed.empty()) game->DealRevealed(e.round, e.seed);
    } else if (name == events::kNewRound) {
        const auto e = DecodeAs<NewRoundData>(j);
        game->SetRound(e.round);
        if (!e.commitment.empty()) game->DealCommitted(e.round, e.commitment);
    } else if (name == events::kMatchStarted) {
        const auto e = DecodeAs<MatchStartedData>(j);
        if (!e.commitment.empty()) game->DealCommitted(e.round, e.commitment);
    } else if (name == events::kMatchEnd) {
        const auto e = DecodeAs<MatchEndData>(j);
        Log::Info("match_end: winner " + Excerpt(e.winner));
        // A resignation inside a round reveals that round's seed.
        if (!e.seed.empty()) game->DealRevealed(e.round, e.seed);
        // Called last, so the controller has any revealed seed before it hears that the game is
        // over.
        game->EndGame(e.winner);
    } else if (name == events::kSeatState) {
        const auto e = DecodeAs<SeatStateData>(j);
        game->SeatStateChanged(e.player, e.state);
    } else if (name == events::kPing) {
        game->ReceivedPing(DecodeAs<PingData>(j).current_tick);
    } else if (name == events::kPlayerLeft) {
        const auto e = DecodeAs<PlayerLeftData>(j);
        game->PlayerLeft(e.seat, e.user_id);
    } else if (name == events::kChat) {
        const auto e = DecodeAs<ChatEmojiData>(j);
        game->ChatReceived(e.id, e.isChat, e.tab, e.player);
    } else if (name == events::kGift) {
        const auto e = DecodeAs<GiftData>(j);
        game->GiftReceived(e.id, e.from, e.to);
    }
    return true;
}

// A gate ahead of Dispatch: an event given a branch there must be listed here too, or Route drops
// it first.
bool Known(const std::string& name) {
    for (const char* known : {events::kYourHand, events::kTrumpChosen, events::kCardPlayed, events::kTrickEnd,
                              events::kRoundEnd, events::kNewRound, events::kMatchEnd, events::kPing,
                              events::kGameState, events::kPlayerLeft, events::kChat, events::kGift,
                              events::kChooseTrump, events::kMatchStarted, events::kSeatState}) {
        if (name == known) return true;
    }
    return false;
}

}  // namespace

std::vector<Card> MatchStateRouter::CardsOf(const std::vector<PlayCard>& hand) {
    std::vector<Card> cards;
    cards.reserve(hand.size());
    for (const PlayCard& card : hand) cards.push_back(card.ToCard());
    return cards;
}

void MatchStateRouter::Route(std::string_view text, std::int64_t opCode, const Target& target) {
    Log::Info("match state, op " + std::to_string(opCode));
    GenericEvent generic;
    std::optional<Json> j = DecodeEvent(text, generic);
    if (!j) {
        Log::Warning("match state without an event name, dropped: " + Excerpt(text));
        return;
    }
    const std::string& name = generic.eventName;
    if (!Known(name)) {
        Log::Info("unknown match event, dropped: " + Excerpt(name));
        return;
    }
    // Listed as known but only logged; returning here keeps it from Dispatch, which has no branch
    // for it.
    if (name == events::kChooseTrump) {
        Log::Info("match event " + name);
        return;
    }
    if (!Dispatch(name, *j, generic, target)) Log::Info("no online game for the match event " + name);
}

}  // namespace hokm::client
