/*
 * Runs one four-seat match from the first join to the stored result. Players come in through Join,
 * Leave, Dropped and Data; the engine holds the card rules, and timers stand in for anyone who is
 * absent or slow. A round goes from CommitRound and DealRound to ApplyHokm, then BeginTurn and
 * AnnouncePlay card by card, with FinishTrick and FinishRound closing it. FinishMatch stores the
 * result through the ledger before AnnounceEnd tells the players. Ledger answers are posted back
 * to the loop, so they change the match's state only there.
 */
#include "gameserver/match/HokmMatch.h"

#include <algorithm>
#include <limits>

#include "gameserver/match/Envelopes.h"
#include "protocol/CardText.h"
#include "protocol/ClientMessages.h"
#include "protocol/ServerEvents.h"
#include "rules/AIStrategy.h"

namespace hokm::server {

namespace pr = hokm::protocol;
namespace ev = hokm::protocol::events;
using pr::OpCode;

namespace {

// Limits only what OnRoundCount accepts from players; the target given in the setup is not checked
// against it.
constexpr int kMaxRoundTarget = 15;

// Seats are 0 to 3 in here and 1 to 4 in messages and records. That leaves 0 free to mean nobody,
// as OnGetGameState uses it.
int Place(int seat) { return seat + 1; }
std::string TeamName(int team) { return team == 1 ? "teamA" : "teamB"; }

}  // namespace

HokmMatch::HokmMatch(MatchSetup setup, MatchServices services, std::shared_ptr<MatchLoop> loop,
                     std::unique_ptr<RandomSource> random)
    : setup_(std::move(setup)), services_(std::move(services)), loop_(std::move(loop)), random_(std::move(random)) {
    // A bot object is made only for seats without a human. For a human's seat bots_ stays null,
    // and ChooseHokmFor and AutoPlay then fall back to AIStrategy when they must decide for that
    // player.
    for (int seat = 0; seat < 4; ++seat) {
        Seat& s = seats_[seat];
        if (setup_.humans[seat]) {
            s.human = true;
            s.userId = setup_.humans[seat]->userId;
            s.username = setup_.humans[seat]->username;
        } else {
            s.userId = "ai_" + std::to_string(Place(seat));
            s.username = s.userId;
            bots_[seat] = services_.makeBot(setup_.botLevel, BotSeed());
        }
        engine_.SetHuman(seat, s.human);
        s.relays = RelayAllowance(services_.settings.chatRelayIntervalMs, services_.settings.chatRelayBurst);
    }
    engine_.SetRoundTarget(setup_.roundTarget);
}

// ---- seats and presence ----

int HokmMatch::SeatOfUser(const std::string& userId) const {
    // Computer seats are skipped, so a user whose id happens to be "ai_2" does not match one.
    for (int seat = 0; seat < 4; ++seat) {
        if (seats_[seat].human && seats_[seat].userId == userId) return seat;
    }
    return -1;
}

// Ties a message to the session now holding the seat. After the same user joins from a second
// socket, what the first one sends, or its closing, gives -1 and no longer touches the seat.
int HokmMatch::SeatOfSession(const Presence& who) const {
    int seat = SeatOfUser(who.userId);
    if (seat < 0 || seats_[seat].sessionId != who.sessionId) return -1;
    return seat;
}

// Called before the players join, as both clocks start here. The timers capture plain this: the
// loop holds the match while it runs them. Ledger callbacks come from outside the loop and hold a
// weak pointer instead.
void HokmMatch::Begin() {
    startWaitEndsMs_ = loop_->NowMs() + services_.settings.startWaitMs;
    phaseTimer_ = loop_->After(services_.settings.startWaitMs, [this] { OnStartWaitOver(); });
    // Matches made in one matchmaker pass would otherwise all ping at the same instant.
    int interval = std::max(1, services_.settings.pingIntervalMs);
    // With an interval of 1000 the first ping falls 1 to 1000 ms from now; later ones follow at
    // the full interval. The interval is at least 1 here, as a draw below 0 has no answer.
    int firstPing = 1 + static_cast<int>(random_->NextBelow(static_cast<std::uint32_t>(interval)));
    pingTimer_ = loop_->After(firstPing, [this] { SendPing(); });
}

void HokmMatch::Join(const Presence& who, const std::string& cid) {
    if (stage_ == Stage::Finished) {
        services_.out.SendEnvelope(who.sessionId, envelopes::Error(cid, RealtimeError::MatchNotFound, "Match not found"));
        return;
    }
    int seat = SeatOfUser(who.userId);
    if (seat < 0) {
        services_.out.SendEnvelope(who.sessionId,
                                   envelopes::Error(cid, RealtimeError::MatchJoinRejected, "Match join rejected: no seat for this user"));
        return;
    }
    // Only a seat not yet admitted goes through the ledger with the fee. A player coming back was
    // admitted before and takes the seat at once.
    if (!seats_[seat].admitted) return Admit(seat, who, cid);
    TakeSeat(seat, who, cid);
}

// The answer arrives later, so the seat is not taken here. The callback keeps the loop alive but
// holds the match weakly: if the match is gone by then, the answer is dropped. Posting makes
// OnAdmission run in turn with the match's other work.
void HokmMatch::Admit(int seat, const Presence& who, const std::string& cid) {
    std::weak_ptr<HokmMatch> weak = weak_from_this();
    services_.ledger.Admit(setup_.id, who.userId, setup_.fee, [weak, loop = loop_, seat, who, cid](Admission admission) {
        loop->Post([weak, seat, who, cid, admission = std::move(admission)] {
            if (auto self = weak.lock()) self->OnAdmission(seat, who, cid, admission);
        });
    });
}

void HokmMatch::OnAdmission(int seat, const Presence& who, const std::string& cid, const Admission& admission) {
    Seat& s = seats_[seat];
    if (!admission.admitted) {
        // A refused seat no longer counts in StartIfAllReady. If the other three are ready and
        // only this one was awaited, the match starts now instead of waiting for the start clock.
        // A later successful admission clears the mark.
        s.refused = true;
        services_.out.SendEnvelope(who.sessionId, envelopes::Error(cid, RealtimeError::MatchJoinRejected, admission.refusal));
        if (stage_ == Stage::Waiting) StartIfAllReady();
        return;
    }
    s.admitted = true;
    s.refused = false;
    // Ended meanwhile: the settlement or refund, queued after this admission, covers the fee.
    if (stage_ == Stage::Finished) {
        services_.out.SendEnvelope(who.sessionId, envelopes::Error(cid, RealtimeError::MatchNotFound, "Match not found"));
        return;
    }
    TakeSeat(seat, who, cid);
}

// Gives the seat to this session. The old session must be told before sessionId is overwritten,
// since afterwards its id is lost. The others hear of a join only if the seat was empty; a change
// of socket looks to them as if nothing happened.
void HokmMatch::TakeSeat(int seat, const Presence& who, const std::string& cid) {
    Seat& s = seats_[seat];
    bool wasAbsent = !s.Present();
    // The seat is the latest session's: the earlier one is told it left, and hears no more.
    if (!wasAbsent && s.sessionId != who.sessionId) SendSeatTaken(Presence{s.userId, s.sessionId, s.username});
    s.sessionId = who.sessionId;
    // A session without a username keeps the name the seat already has.
    s.username = who.username.empty() ? s.username : who.username;
    SendMatchJoined(seat, cid);
    if (wasAbsent) SendPresenceEvent(who, true);
    // A returning player whose seat the server was playing takes it back on the next turn.
    if (s.link != Link::Present && stage_ != Stage::Finished) {
        loop_->Cancel(s.graceTimer);
        s.link = Link::Present;
        SendSeatState(seat, pr::seat_states::kBack, 0);
    }
}

bool HokmMatch::AnyonePresent() const {
    return std::any_of(seats_.begin(), seats_.end(), [](const Seat& s) { return s.Present(); });
}

// A player who leaves on purpose gets no grace time, and the request is answered. For a dropped
// socket there is no request, hence the empty cid in Dropped.
void HokmMatch::Leave(const Presence& who, const std::string& cid) { SeatGone(who, cid, false); }

void HokmMatch::Dropped(const Presence& who) { SeatGone(who, "", true); }

// Shared end of Leave and Dropped. The acknowledgement goes out before the seat is looked up, so a
// session that has already lost its seat still gets its answer, while the seat of the newer
// session stays as it is.
void HokmMatch::SeatGone(const Presence& who, const std::string& cid, bool dropped) {
    int seat = SeatOfSession(who);
    if (!cid.empty()) services_.out.SendEnvelope(who.sessionId, envelopes::Ack(cid));
    if (seat < 0) return;
    // Cleared before any broadcast, because an empty session id is what makes a seat absent: the
    // messages below then skip the one who left. The user id stays, so the player can join again.
    seats_[seat].sessionId.clear();
    seats_[seat].ready = false;
    if (stage_ == Stage::Finished) return;
    SendPresenceEvent(who, false);
    // A dropped socket may come back: the others see the seat reconnecting before it turns bot.
    if (dropped && stage_ == Stage::Running) {
        AwaitReturn(seat);
    } else {
        SeatToBot(seat);
    }
    // The absent player's pending decision now goes to the computer player.
    if (engine_.Phase() == GameState::Playing && engine_.Turn() == seat) BeginTurn();
    if (engine_.Phase() == GameState::ChoosingHokm && engine_.Hakem() == seat) ArmHokmClock();
    if (stage_ != Stage::Waiting) return;
    // Everyone left before the deal: nobody plays this match.
    if (!AnyonePresent()) return Cancel();
    StartIfAllReady();
}

// With a grace time of 0 or less the seat turns bot at once and no reconnecting state is sent.
void HokmMatch::AwaitReturn(int seat) {
    if (services_.settings.reconnectGraceMs > 0) return StartGrace(seat);
    SeatToBot(seat);
}

// Runs once, right after the first deal. Seats whose player is missing then get the same grace
// time as a socket dropped in mid-game.
void HokmMatch::AwaitAbsentPlayers() {
    for (int seat = 0; seat < 4; ++seat) {
        const Seat& s = seats_[seat];
        // Never came (or could not pay): told like a dropped player. One who left is a bot already.
        if (s.human && !s.Present() && s.link == Link::Present) AwaitReturn(seat);
    }
}

void HokmMatch::StartGrace(int seat) {
    Seat& s = seats_[seat];
    loop_->Cancel(s.graceTimer);
    s.link = Link::Reconnecting;
    const int grace = services_.settings.reconnectGraceMs;
    // The end is kept as a time, not a duration, so SeatStates can tell what is left: with 30000
    // ms of grace, a player asking 12000 ms later is told 18000.
    s.graceEndsMs = loop_->NowMs() + grace;
    s.graceTimer = loop_->After(grace, [this, seat] {
        // The timer has fired, so its handle is cleared. The link is checked again because the
        // seat may have changed hands, or the match ended, since it was armed.
        seats_[seat].graceTimer = 0;
        if (stage_ != Stage::Finished && seats_[seat].link == Link::Reconnecting) SeatToBot(seat);
    });
    SendSeatState(seat, pr::seat_states::kReconnecting, grace);
}

// The seat still belongs to its human: userId, the human flag and the admission stay, so results
// name the player and TakeSeat can hand the seat back. Two messages go out, the seat's new state
// and the older-style notice that names the user.
void HokmMatch::SeatToBot(int seat) {
    Seat& s = seats_[seat];
    loop_->Cancel(s.graceTimer);
    s.link = Link::Bot;
    SendSeatState(seat, pr::seat_states::kBot, 0);
    Broadcast(OpCode::Event, pr::EventText(ev::kPlayerLeft, pr::PlayerLeftData{Place(seat), s.userId}));
}

void HokmMatch::SendSeatState(int seat, const char* state, std::int64_t graceMs) {
    Broadcast(OpCode::Event, pr::EventText(ev::kSeatState, pr::SeatStateData{Place(seat), state, graceMs}));
}

// Seats that were computer players from the start are left out; the list tells only of humans.
// Remaining times are held at 0 or more, as a timer may be a little late.
std::vector<pr::SeatStateData> HokmMatch::SeatStates() const {
    std::vector<pr::SeatStateData> states;
    for (int seat = 0; seat < 4; ++seat) {
        const Seat& s = seats_[seat];
        if (!s.human) continue;
        switch (s.link) {
            case Link::Present:
                if (s.Present()) {
                    states.push_back({Place(seat), pr::seat_states::kPresent, 0});
                } else {
                    // Not come yet: the deal waits this long for the player.
                    states.push_back({Place(seat), pr::seat_states::kReconnecting,
                                      std::max<std::int64_t>(0, startWaitEndsMs_ - loop_->NowMs())});
                }
                break;
            case Link::Reconnecting:
                states.push_back({Place(seat), pr::seat_states::kReconnecting,
                                  std::max<std::int64_t>(0, s.graceEndsMs - loop_->NowMs())});
                break;
            case Link::Bot: states.push_back({Place(seat), pr::seat_states::kBot, 0}); break;
        }
    }
    return states;
}

// Must run after the seat has its new session id: the joiner is then part of the presence list,
// and the id is also the address of this answer. The size counts connected humans, not seats, so
// the first to arrive is told 1.
void HokmMatch::SendMatchJoined(int seat, const std::string& cid) {
    nlohmann::ordered_json body;
    body["match_id"] = setup_.id;
    body["authoritative"] = true;
    body["label"] = setup_.label;
    nlohmann::ordered_json presences = nlohmann::ordered_json::array();
    for (const Seat& s : seats_) {
        if (s.Present()) presences.push_back(envelopes::PresenceJson(Presence{s.userId, s.sessionId, s.username}));
    }
    body["size"] = presences.size();
    body["presences"] = std::move(presences);
    const Seat& self = seats_[seat];
    body["self"] = envelopes::PresenceJson(Presence{self.userId, self.sessionId, self.username});
    services_.out.SendEnvelope(self.sessionId, envelopes::WithCid(cid, "match", std::move(body)));
}

std::string HokmMatch::PresenceEventText(const Presence& who, bool joined) const {
    nlohmann::ordered_json body;
    body["match_id"] = setup_.id;
    nlohmann::ordered_json list = nlohmann::ordered_json::array({envelopes::PresenceJson(who)});
    // Both lists are sent every time, one holding the single presence and the other empty.
    body["joins"] = joined ? list : nlohmann::ordered_json::array();
    body["leaves"] = joined ? nlohmann::ordered_json::array() : list;
    return envelopes::WithCid("", "match_presence_event", std::move(body));
}

// The player concerned is left out: a joiner learns the same from SendMatchJoined. The text is
// built once for all receivers.
void HokmMatch::SendPresenceEvent(const Presence& who, bool joined) {
    const std::string text = PresenceEventText(who, joined);
    for (const Seat& s : seats_) {
        if (s.Present() && s.sessionId != who.sessionId) services_.out.SendEnvelope(s.sessionId, text);
    }
}

// Sent straight to the old session, as Broadcast and SendPresenceEvent reach only the sessions now
// in the seats.
void HokmMatch::SendSeatTaken(const Presence& earlier) {
    services_.out.SendEnvelope(earlier.sessionId, PresenceEventText(earlier, false));
}

void HokmMatch::Refuse(const Presence& who, const std::string& cid, std::string_view message) {
    services_.out.SendEnvelope(who.sessionId, envelopes::Error(cid, RealtimeError::BadInput, message));
}

// ---- sending events ----

void HokmMatch::Broadcast(OpCode op, const std::string& data, const Presence* sender) {
    // The sender is only named in the message, not skipped: a chat line or gift also comes back to
    // the one who sent it.
    std::string text = envelopes::MatchData(setup_.id, static_cast<int>(op), data, sender);
    for (const Seat& s : seats_) {
        if (s.Present()) services_.out.SendEnvelope(s.sessionId, text);
    }
}

void HokmMatch::SendTo(int seat, OpCode op, const std::string& data) {
    if (!seats_[seat].Present()) return;
    services_.out.SendEnvelope(seats_[seat].sessionId, envelopes::MatchData(setup_.id, static_cast<int>(op), data, nullptr));
}

// Computer seats are included, so seat 2 without a human gives "ai_3".
std::array<std::string, 4> HokmMatch::PlayerIds() const {
    std::array<std::string, 4> ids;
    for (int seat = 0; seat < 4; ++seat) ids[seat] = seats_[seat].userId;
    return ids;
}

// ---- flow ----

void HokmMatch::StartIfAllReady() {
    // Called again after each change that may complete the table. One human seat that is neither
    // ready nor refused holds the start back. With every human refused there is nobody to start
    // for, and the start clock decides.
    if (stage_ != Stage::Waiting) return;
    bool anyHuman = false;
    for (const Seat& s : seats_) {
        if (!s.human || s.refused) continue;
        if (!s.ready) return;
        anyHuman = true;
    }
    if (anyHuman) StartMatch();
}

// The clock does not ask who is ready: one connected player is enough to start, and
// AwaitAbsentPlayers then deals with the empty seats.
void HokmMatch::OnStartWaitOver() {
    phaseTimer_ = 0;
    if (stage_ != Stage::Waiting) return;
    // Nobody came, or all who came have gone: no result, and any fee taken goes back.
    if (!AnyonePresent()) return Cancel();
    StartMatch();
}

// The stage is set first, so an admission still under way is answered with "Match not found"
// instead of a seat. StopTimers also ends the pings. The owner is told last, after the refund has
// been asked for.
void HokmMatch::Cancel() {
    stage_ = Stage::Finished;
    loop_->StopTimers();
    // Also a creator admitted before the match existed, who never came.
    services_.ledger.Refund(setup_.id);
    services_.onClosed(setup_.id);
}

// The steps have a fixed order. The seed is drawn, the first hakem comes from its stream, and the
// commitment is sent before any hand, so the server is bound to the deal before players see cards.
// The same stream then goes on to the shuffle: anyone repeating round 1 must draw the hakem first.
void HokmMatch::StartMatch() {
    loop_->Cancel(phaseTimer_);
    stage_ = Stage::Running;
    startedAtMs_ = loop_->NowMs();
    protocol::DealStream deal = CommitRound();
    // The first hakem is the first round seed's first draw, so a player can check it too.
    engine_.NewGame(deal.DrawFirstHakem(), engine_.RoundTarget());
    Broadcast(OpCode::Event,
              pr::EventText(ev::kMatchStarted, pr::MatchStartedData{Place(engine_.Hakem()), 1, commitment_}));
    DealRound(deal);
    // After the hands: a client places seat news only once it has its seats.
    AwaitAbsentPlayers();
}

// The commitment also covers the match id and round number, so it fits no other deal. The engine
// still stands at the previous round here, hence the + 1: before the first deal it gives round 1.
// The seed stays secret until FinishRound or AnnounceEnd shows it.
protocol::DealStream HokmMatch::CommitRound() {
    roundSeed_ = protocol::DrawDealSeed(*random_);
    commitment_ = protocol::DealCommitment(roundSeed_, setup_.id, engine_.Round() + 1);
    seedSecret_ = true;
    return protocol::DealStream(roundSeed_);
}

void HokmMatch::DealRound(RandomSource& shuffle) {
    engine_.StartRound(shuffle);
    engine_.DealAvailable();  // all thirteen: a hand keeps deal order, so the hakem's first five name the hokm
    hokmResets_ = 0;
    // The round's record must exist before play starts: ApplyHokm fills in its empty trump and
    // time, and AnnouncePlay adds cards to the last entry.
    record_.rounds.push_back(protocol::RecordedRound{engine_.Round(), Place(engine_.Hakem()), commitment_,
                                                     protocol::DealSeedHex(roundSeed_), "", 0, {}});

    pr::CardsData hand;
    hand.leader = Place(engine_.Hakem());
    for (const Seat& s : seats_) {
        hand.player_names.push_back(s.username);
        hand.player_ids.push_back(s.userId);
    }
    // One message object serves all four seats. Names and ids are shared, while the cards are
    // cleared and refilled each time, so a player is sent no hand but their own.
    for (int seat = 0; seat < 4; ++seat) {
        hand.hand.clear();
        for (const CardPtr& card : engine_.Hand(seat)) hand.hand.push_back(pr::PlayCard::Of(*card));
        hand.player_index = Place(seat);
        SendTo(seat, OpCode::Event, pr::EventText(ev::kYourHand, hand));
    }
    Broadcast(OpCode::Event, pr::EventText(ev::kChooseTrump, pr::ChooseTrumpData{Place(engine_.Hakem())}));
    ArmHokmClock();
}

// phaseTimer_ serves one wait at a time: the start, the hokm, the pause between rounds, a storing
// retry or the final grace. Cancelling first keeps an older wait from firing into this one.
// OnResetTrumpTime calls this again to give the full time anew.
void HokmMatch::ArmHokmClock() {
    loop_->Cancel(phaseTimer_);
    int seat = engine_.Hakem();
    int delay = PlaysItself(seat) ? BotDelayMs() : services_.settings.hokmLimitMs;
    phaseTimer_ = loop_->After(delay, [this, seat] {
        phaseTimer_ = 0;
        ChooseHokmFor(seat);
    });
}

void HokmMatch::ChooseHokmFor(int seat) {
    if (seat != engine_.Hakem()) return;
    // Reached when a computer's thinking time or a person's time limit is over. A person has no
    // bot object, so AIStrategy names the suit from the cards that count for the hokm.
    ApplyHokm(bots_[seat] ? bots_[seat]->ChooseHokm(engine_.ViewOf(seat)) : AIStrategy::ChooseHokm(engine_.HokmHand()));
}

// Both ways of naming the hokm end here, the player's message and the clock, so the clock is
// stopped first or it would choose a second time. The engine must know the suit before BeginTurn
// asks it whose turn it is.
void HokmMatch::ApplyHokm(Suit suit) {
    loop_->Cancel(phaseTimer_);
    engine_.NameHokm(engine_.Hakem(), suit);
    record_.rounds.back().trump = pr::SuitToServerString(suit);
    record_.rounds.back().trump_at = ElapsedMs();
    pr::GenericEvent chosen;
    chosen.eventName = ev::kTrumpChosen;
    chosen.trump = pr::SuitToServerString(suit);
    chosen.player = Place(engine_.Hakem());
    Broadcast(OpCode::ChooseTrump, pr::EventText(ev::kTrumpChosen, chosen));
    BeginTurn();
}

// Starts the clock for whoever the engine says is next. When it ends AutoPlay plays a card,
// whether the seat is a computer taking its short pause or a person who ran out of time.
void HokmMatch::BeginTurn() {
    loop_->Cancel(turnTimer_);
    int seat = engine_.Turn();
    int delay = PlaysItself(seat) ? BotDelayMs() : services_.settings.turnLimitMs;
    turnTimer_ = loop_->After(delay, [this, seat] {
        turnTimer_ = 0;
        AutoPlay(seat);
    });
}

void HokmMatch::AutoPlay(int seat) {
    // The seat was noted when the timer was set; if the turn has moved on or the round is over,
    // nothing is played.
    if (engine_.Phase() != GameState::Playing || engine_.Turn() != seat) return;
    const SeatView view = engine_.ViewOf(seat);
    const std::size_t place = bots_[seat] ? bots_[seat]->ChooseCard(view) : AIStrategy::ChooseCardIndex(view);
    // Copied by value before PlayAt takes the card out of the hand; the announcement needs it
    // afterwards.
    const Card card = *engine_.Hand(seat).at(place);
    // The flag is true only for a human's seat: it marks a card the server played for a person. A
    // computer seat's own moves are recorded as ordinary ones.
    AnnouncePlay(seat, card, seats_[seat].human, engine_.PlayAt(seat, place));
}

// After the engine took the card: everyone hears of it, then the trick closes or the next seat plays.
void HokmMatch::AnnouncePlay(int seat, const Card& card, bool autoPlayed, const PlayResult& play) {
    // Comes first, since the next turn sets a new timer and a finished trick may set none at all.
    loop_->Cancel(turnTimer_);
    record_.rounds.back().cards.push_back(pr::RecordedCard{Place(seat), pr::PlayCard::Of(card), ElapsedMs(), autoPlayed});
    pr::GenericEvent played;
    played.eventName = ev::kCardPlayed;
    played.card = pr::PlayCard::Of(card);
    played.player = Place(seat);
    played.auto_played = autoPlayed;
    Broadcast(OpCode::PlayCard, pr::EventText(ev::kCardPlayed, played));
    if (play.completesTrick) return FinishTrick();
    BeginTurn();
}

void HokmMatch::FinishTrick() {
    const TrickResult trick = engine_.CloseTrick();
    Broadcast(OpCode::Event,
              pr::EventText(ev::kTrickEnd, pr::TrickEndData{Place(trick.winner), {trick.tricks[0], trick.tricks[1]}}));
    // The engine fills in the round only when this trick decided it. Otherwise play goes on with
    // the seat the engine now names.
    if (trick.round) return FinishRound(*trick.round);
    BeginTurn();
}

// With the round over its seed can be shown: players can compute the commitment from it and
// compare that with the one sent before the deal.
void HokmMatch::FinishRound(const RoundResult& round) {
    seedSecret_ = false;
    Broadcast(OpCode::Event,
              pr::EventText(ev::kRoundEnd, pr::RoundEndData{engine_.Round(), TeamName(round.winningTeam), round.score[0],
                                                            round.score[1], protocol::DealSeedHex(roundSeed_)}));
    // The team that wins the deciding round is also the winner of the match, so no pause and no
    // new deal follow.
    if (round.gameOver) return FinishMatch(round.winningTeam, false);
    phaseTimer_ = loop_->After(services_.settings.roundEndPauseMs, [this] {
        phaseTimer_ = 0;
        NextRound();
    });
}

void HokmMatch::NextRound() {
    protocol::DealStream deal = CommitRound();
    // Sent before StartRound, so the engine's round is still the old one: after round 2 the
    // message says 3. The hakem's place goes out as text here, "4" rather than 4.
    Broadcast(OpCode::Event, pr::EventText(ev::kNewRound, pr::NewRoundData{engine_.Round() + 1,
                                                                           std::to_string(Place(engine_.Hakem())),
                                                                           commitment_}));
    DealRound(deal);
}

// Reached from the last round or from a resignation at any point of play, so both clocks are
// stopped: a turn, the hokm or the pause may be pending. The ping timer is left running on
// purpose, since the clients wait until the result is stored. Grace timers check the stage and do
// nothing.
void HokmMatch::FinishMatch(int winningTeam, bool resigned) {
    stage_ = Stage::Finished;
    loop_->Cancel(phaseTimer_);
    loop_->Cancel(turnTimer_);

    MatchResult result;
    result.matchId = setup_.id;
    result.stake = setup_.stake;
    result.roundCount = engine_.RoundTarget();
    result.userIds = PlayerIds();
    result.winningTeam = winningTeam;
    result.scoreA = engine_.Score(1);
    result.scoreB = engine_.Score(2);
    result.resigned = resigned;
    result.tableReward = setup_.tableReward;
    record_.version = protocol::kMatchRecordVersion;
    record_.match_id = setup_.id;
    record_.stake = setup_.stake;
    record_.round_count = result.roundCount;
    record_.player_ids.assign(result.userIds.begin(), result.userIds.end());
    // Names are read from the seats at the end, as a player may have come back under a new one.
    record_.player_names.clear();
    for (const Seat& s : seats_) record_.player_names.push_back(s.username);
    record_.winner = TeamName(winningTeam);
    record_.scoreA = result.scoreA;
    record_.scoreB = result.scoreB;
    record_.resigned = resigned;
    result.record = pr::ToJson(record_).dump();
    result.recordSummary = pr::ToJson(pr::SummaryOf(record_, 0)).dump();
    // Kept in the match so that each retry settles the very same result, and AnnounceEnd can read
    // the winner.
    result_ = result;
    StoreResult();
}

// Stored and settled before anyone hears of the end, so end_game finds it; the pings go on meanwhile.
void HokmMatch::StoreResult() {
    // As in Admit, the ledger's answer comes back through the loop and is dropped if the match no
    // longer exists.
    std::weak_ptr<HokmMatch> weak = weak_from_this();
    services_.ledger.Settle(*result_, [weak, loop = loop_](bool stored) {
        loop->Post([weak, stored] {
            if (auto self = weak.lock()) self->OnResultStored(stored);
        });
    });
}

// While storing fails, this and StoreResult call each other with a pause of resultRetryMs, with no
// limit on the number of tries. The players are told of the delay once, at the first failure.
void HokmMatch::OnResultStored(bool stored) {
    if (stored) return AnnounceEnd();
    if (!resultPendingSent_) {
        resultPendingSent_ = true;
        Broadcast(OpCode::Event,
                  pr::EventText(ev::kResultPending,
                                pr::ResultPendingData{TeamName(result_->winningTeam),
                                                      "The result of this match is not stored yet; the server is retrying."}));
    }
    phaseTimer_ = loop_->After(services_.settings.resultRetryMs, [this] {
        phaseTimer_ = 0;
        StoreResult();
    });
}

void HokmMatch::AnnounceEnd() {
    loop_->Cancel(pingTimer_);
    // A resignation inside a round ends the round too: its seed may be seen now.
    pr::MatchEndData end{TeamName(result_->winningTeam)};
    // After a normal end FinishRound has already shown the seed, so round and seed are left unset.
    if (seedSecret_) {
        end.round = engine_.Round();
        end.seed = protocol::DealSeedHex(roundSeed_);
    }
    Broadcast(OpCode::Event, pr::EventText(ev::kMatchEnd, end));
    // The match stays a while after its end. In that time Data answers "The match is over" and
    // Join "Match not found"; then Close lets the owner drop it.
    phaseTimer_ = loop_->After(services_.settings.finishedGraceMs, [this] { Close(); });
}

void HokmMatch::Close() {
    loop_->StopTimers();
    services_.onClosed(setup_.id);
}

void HokmMatch::SendPing() {
    Broadcast(OpCode::Event, pr::EventText(ev::kPing, pr::PingData{++pingTick_}));
    pingTimer_ = loop_->After(services_.settings.pingIntervalMs, [this] { SendPing(); });
}

std::uint64_t HokmMatch::BotSeed() {
    constexpr std::uint32_t kAll = std::numeric_limits<std::uint32_t>::max();
    // The halves are drawn in separate statements, because the order in which the two sides of one
    // expression are evaluated is not fixed. The same random source thus gives the same seed. High
    // 1 and low 2 make 4294967298.
    const std::uint64_t high = random_->NextBelow(kAll);
    return high << 32 | random_->NextBelow(kAll);
}

// Both ends are included: 800 and 2000 draw below 1201 and give 800 to 2000 ms. A maximum under
// the minimum is lifted to it, so 500 and 300 give 500 each time.
int HokmMatch::BotDelayMs() {
    int low = std::max(0, services_.settings.botMoveMinMs);
    int high = std::max(low, services_.settings.botMoveMaxMs);
    return low + static_cast<int>(random_->NextBelow(static_cast<std::uint32_t>(high - low + 1)));
}

// ---- op codes ----

void HokmMatch::Data(const Presence& who, int opCode, const std::string& data, const std::string& cid) {
    // The checks run from sender to stage to body, and the handlers rely on them: they get a seat
    // of 0 to 3, a match that is not finished and a JSON object. An object is required even for op
    // codes whose handler reads nothing from it.
    int seat = SeatOfSession(who);
    if (seat < 0) {
        Refuse(who, cid, "Not a player of this match");
        return;
    }
    if (stage_ == Stage::Finished) {
        Refuse(who, cid, "The match is over");
        return;
    }
    nlohmann::json body = pr::ParseObject(data);
    if (!body.is_object()) {
        Refuse(who, cid, "Match data must be a JSON object");
        return;
    }
    switch (static_cast<OpCode>(opCode)) {
        case OpCode::ChooseTrump: OnChooseTrump(seat, who, body, cid); break;
        case OpCode::PlayCard: OnPlayCard(seat, who, body, cid); break;
        case OpCode::GameReady: OnGameReady(seat); break;
        case OpCode::EmojiChat: OnEmojiChat(seat, who, body, cid); break;
        case OpCode::RoundCount: OnRoundCount(who, body, cid); break;
        case OpCode::Gift: OnGift(seat, who, body, cid); break;
        case OpCode::ResetTrumpTime: OnResetTrumpTime(seat, who, cid); break;
        case OpCode::GetGameState: OnGetGameState(seat); break;
        case OpCode::Resign: OnResign(seat); break;
        default: Refuse(who, cid, "Unknown op code"); break;
    }
}

void HokmMatch::OnChooseTrump(int seat, const Presence& who, const nlohmann::json& body, const std::string& cid) {
    // Phase and seat are checked before the body is read. Once ApplyHokm has run the phase has
    // moved on, so a second choice, or one arriving just after the clock chose, is refused here.
    if (engine_.Phase() != GameState::ChoosingHokm) return Refuse(who, cid, "The hokm is not being chosen now");
    if (seat != engine_.Hakem()) return Refuse(who, cid, "Only the hakem chooses the hokm");
    auto message = pr::DecodeAs<pr::ChooseTrumpMessage>(body);
    auto suit = pr::ParseServerSuit(message.trump);
    if (!suit) return Refuse(who, cid, "Unknown suit");
    ApplyHokm(*suit);
}

void HokmMatch::OnPlayCard(int seat, const Presence& who, const nlohmann::json& body, const std::string& cid) {
    if (engine_.Phase() != GameState::Playing || engine_.Turn() != seat) return Refuse(who, cid, "Not your turn");
    auto message = pr::DecodeAs<pr::PlayCardMessage>(body);
    auto suit = pr::ParseServerSuit(message.card.suit);
    auto rank = pr::ParseServerRank(message.card.value);
    if (!suit || !rank) return Refuse(who, cid, "Unknown card");
    CardPtr card = engine_.HeldCard(seat, *suit, *rank);
    if (!card) return Refuse(who, cid, "That card is not in your hand");
    // Copied before Play, for the same reason as in AutoPlay.
    const Card value = *card;
    const PlayResult play = engine_.Play(seat, card);
    // A refused card leaves the turn clock running, as only AnnouncePlay stops it: wrong tries
    // gain the player no time.
    if (!play.Accepted()) return Refuse(who, cid, "You must follow the led suit");
    AnnouncePlay(seat, value, false, play);
}

void HokmMatch::OnGameReady(int seat) {
    // Once the match runs this has no effect, because StartIfAllReady returns in any stage but
    // Waiting.
    seats_[seat].ready = true;
    StartIfAllReady();
}

// Chat, emoji and gifts of a seat draw on one shared allowance. Callers check the content first,
// so a malformed message uses none of it.
bool HokmMatch::AllowRelay(int seat, const Presence& who, const std::string& cid) {
    if (seats_[seat].relays.Spend(loop_->NowMs())) return true;
    Refuse(who, cid, "Too many chat messages and gifts; slow down");
    return false;
}

void HokmMatch::OnEmojiChat(int seat, const Presence& who, const nlohmann::json& body, const std::string& cid) {
    auto chat = pr::DecodeAs<pr::ChatEmojiData>(body);
    if (chat.tab < 1 || chat.tab > 3 || chat.id < 0) return Refuse(who, cid, "Unknown chat item");
    if (chat.isChat && !setup_.chat) return Refuse(who, cid, "Chat is off in this match");
    if (!chat.isChat && !setup_.emoji) return Refuse(who, cid, "Emoji are off in this match");
    if (!AllowRelay(seat, who, cid)) return;
    // The place is set from the seat, whatever the client wrote, so nobody can speak as another
    // player.
    chat.player = Place(seat);
    Broadcast(OpCode::EmojiChat, pr::EventText(ev::kChat, chat), &who);
}

void HokmMatch::OnRoundCount(const Presence& who, const nlohmann::json& body, const std::string& cid) {
    auto rounds = pr::DecodeAs<pr::SetRoundData>(body);
    // Clients may send the count even when it is fixed: the right number is passed over in silence
    // and only a different one is refused.
    if (setup_.roundsFixed) {
        if (rounds.round != engine_.RoundTarget())
            Refuse(who, cid, "The round count of this match is " + std::to_string(engine_.RoundTarget()));
        return;
    }
    if (rounds.round < 1 || rounds.round > kMaxRoundTarget) {
        return Refuse(who, cid, "The round count must be between 1 and " + std::to_string(kMaxRoundTarget));
    }
    // Fixed once a round has been scored: a late message cannot move the goal posts.
    bool scored = engine_.Score(1) + engine_.Score(2) > 0 || engine_.Round() > 1;
    if (scored) {
        if (rounds.round != engine_.RoundTarget()) Refuse(who, cid, "The round count is fixed once a round has ended");
        return;
    }
    // Any seated player may set it, and the last value sent before the first round is scored
    // holds.
    engine_.SetRoundTarget(rounds.round);
}

void HokmMatch::OnGift(int seat, const Presence& who, const nlohmann::json& body, const std::string& cid) {
    auto gift = pr::DecodeAs<pr::GiftData>(body);
    const auto& prices = services_.settings.giftPrices;
    // The id is an index into the price list: with eight prices 0 to 7 are valid and 8 is refused.
    // The check must come before the price is read below.
    if (gift.to < 1 || gift.to > 4 || gift.id < 0 || static_cast<std::size_t>(gift.id) >= prices.size())
        return Refuse(who, cid, "Unknown gift or receiver");
    if (!AllowRelay(seat, who, cid)) return;
    gift.from = Place(seat);
    const int price = prices[static_cast<std::size_t>(gift.id)];
    // A free gift needs no ledger and is shown at once.
    if (price == 0) return RelayGift(who, gift);
    // Paid once, on the server, before anyone sees it; refused, nobody does.
    std::weak_ptr<HokmMatch> weak = weak_from_this();
    // The gift is copied into the callback and shown only when the charge went through. The
    // allowance is already spent by then, so a gift refused for lack of coins counts against it
    // too.
    services_.ledger.ChargeGift(setup_.id, who.userId, price,
                                [weak, loop = loop_, who, cid, gift](std::optional<std::string> refusal) {
                                    loop->Post([weak, who, cid, gift, refusal = std::move(refusal)] {
                                        auto self = weak.lock();
                                        if (!self) return;
                                        if (refusal) return self->Refuse(who, cid, *refusal);
                                        self->RelayGift(who, gift);
                                    });
                                });
}

void HokmMatch::RelayGift(const Presence& who, const pr::GiftData& gift) {
    Broadcast(OpCode::Gift, pr::EventText(ev::kGift, gift), &who);
}

void HokmMatch::OnResetTrumpTime(int seat, const Presence& who, const std::string& cid) {
    if (!setup_.bor) return Refuse(who, cid, "The paid redeal is off in this match");
    if (engine_.Phase() != GameState::ChoosingHokm || seat != engine_.Hakem())
        return Refuse(who, cid, "Only the hakem choosing the hokm can reset its clock");
    // The count starts at 0 with each deal. With a limit of 2 the third request of a round is
    // refused and the running clock stays as it is.
    if (hokmResets_ >= services_.settings.hokmResetLimit) return Refuse(who, cid, "No more hokm clock resets this round");
    ++hokmResets_;
    ArmHokmClock();
}

// Gives a returning client what it needs to draw the table again. The answer goes to the asking
// seat alone, with only that seat's cards.
void HokmMatch::OnGetGameState(int seat) {
    pr::GameStateData state;
    for (const CardPtr& card : engine_.Hand(seat)) state.hand.push_back(pr::PlayCard::Of(*card));
    state.player_index = Place(seat);
    const std::optional<Suit> hokm = engine_.Hokm();
    state.trump = hokm ? pr::SuitToServerString(*hokm) : "";
    state.trump_selected = hokm.has_value();
    // The tricks of this round go into scores, the rounds won in the match into round_wins.
    state.scores = {engine_.TricksWon(1), engine_.TricksWon(2)};
    state.round_wins = {engine_.Score(1), engine_.Score(2)};
    // Before the deal the engine has no real hakem, turn or commitment, so leader and turn are 0
    // and the round is left at its default.
    bool dealt = stage_ != Stage::Waiting;
    // Between rounds nobody is to play until the next deal.
    const bool toPlay = engine_.Phase() == GameState::Playing || engine_.Phase() == GameState::ChoosingHokm;
    state.turn = dealt && toPlay ? Place(engine_.Turn()) : 0;
    // The same place under a second name.
    state.current_turn = state.turn;
    state.leader = dealt ? Place(engine_.Hakem()) : 0;
    for (const auto& entry : engine_.Trick()) state.trick.push_back(pr::TrickItem{Place(entry.seat), pr::PlayCard::Of(*entry.card)});
    if (dealt) {
        state.round = engine_.Round();
        state.commitment = commitment_;
    }
    state.seats = SeatStates();
    SendTo(seat, OpCode::GetGameState, pr::EventText(ev::kGameState, state));
}

// Teams are 1 and 2, so 3 minus one gives the other: when a player of team 1 resigns, team 2 wins.
// The resignation counts for the partner as well and ends the match at once.
void HokmMatch::OnResign(int seat) { FinishMatch(3 - TeamOf(seat), true); }

}  // namespace hokm::server
