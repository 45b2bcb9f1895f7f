#include "gameserver/match/HokmMatch.h"

#include <algorithm>

#include "gameserver/match/Envelopes.h"
#include "protocol/CardText.h"
#include "protocol/ClientMessages.h"
#include "protocol/ServerEvents.h"
#include "rules/AIStrategy.h"
#include "rules/Deck.h"
#include "rules/RulesJudge.h"

namespace hokm::server {

namespace pr = hokm::protocol;
namespace ev = hokm::protocol::events;
using pr::OpCode;

namespace {

constexpr int kTricksToWin = 7;
constexpr int kMaxRoundTarget = 15;
// The deal: five cards each (the hakem's first five name the hokm), then four and four.
constexpr int kPackets[] = {5, 4, 4};

int Place(int seat) { return seat + 1; }
std::string TeamName(int team) { return team == 1 ? "teamA" : "teamB"; }

}  // namespace

HokmMatch::HokmMatch(MatchSetup setup, MatchServices services, std::shared_ptr<MatchLoop> loop,
                     std::unique_ptr<RandomSource> random)
    : setup_(std::move(setup)), services_(std::move(services)), loop_(std::move(loop)), random_(std::move(random)) {
    for (int seat = 0; seat < 4; ++seat) {
        Seat& s = seats_[seat];
        if (setup_.humans[seat]) {
            s.human = true;
            s.userId = setup_.humans[seat]->userId;
            s.username = setup_.humans[seat]->username;
        } else {
            s.userId = "ai_" + std::to_string(Place(seat));
            s.username = s.userId;
        }
        players_[seat].IsHuman = s.human;
        s.relays = RelayAllowance(services_.settings.chatRelayIntervalMs, services_.settings.chatRelayBurst);
    }
    roundTarget_ = setup_.roundTarget;
}

// ---- seats and presence ----

int HokmMatch::SeatOfUser(const std::string& userId) const {
    for (int seat = 0; seat < 4; ++seat) {
        if (seats_[seat].human && seats_[seat].userId == userId) return seat;
    }
    return -1;
}

int HokmMatch::SeatOfSession(const Presence& who) const {
    int seat = SeatOfUser(who.userId);
    if (seat < 0 || seats_[seat].sessionId != who.sessionId) return -1;
    return seat;
}

void HokmMatch::Begin() {
    phaseTimer_ = loop_->After(services_.settings.startWaitMs, [this] { OnStartWaitOver(); });
    // Matches made in one matchmaker pass would otherwise all ping at the same instant.
    int interval = std::max(1, services_.settings.pingIntervalMs);
    int firstPing = 1 + static_cast<int>(random_->NextBelow(static_cast<std::uint32_t>(interval)));
    pingTimer_ = loop_->After(firstPing, [this] { SendPing(); });
}

void HokmMatch::Join(const Presence& who, const std::string& cid) {
    if (phase_ == Phase::Finished) {
        services_.out.SendEnvelope(who.sessionId, envelopes::Error(cid, RealtimeError::MatchNotFound, "Match not found"));
        return;
    }
    int seat = SeatOfUser(who.userId);
    if (seat < 0) {
        services_.out.SendEnvelope(who.sessionId,
                                   envelopes::Error(cid, RealtimeError::MatchJoinRejected, "Match join rejected: no seat for this user"));
        return;
    }
    if (!seats_[seat].admitted) return Admit(seat, who, cid);
    TakeSeat(seat, who, cid);
}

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
        s.refused = true;
        services_.out.SendEnvelope(who.sessionId, envelopes::Error(cid, RealtimeError::MatchJoinRejected, admission.refusal));
        if (phase_ == Phase::Waiting) StartIfAllReady();
        return;
    }
    s.admitted = true;
    s.refused = false;
    // Ended meanwhile: the settlement or refund, queued after this admission, covers the fee.
    if (phase_ == Phase::Finished) {
        services_.out.SendEnvelope(who.sessionId, envelopes::Error(cid, RealtimeError::MatchNotFound, "Match not found"));
        return;
    }
    TakeSeat(seat, who, cid);
}

void HokmMatch::TakeSeat(int seat, const Presence& who, const std::string& cid) {
    Seat& s = seats_[seat];
    bool wasAbsent = !s.Present();
    s.sessionId = who.sessionId;
    s.username = who.username.empty() ? s.username : who.username;
    SendMatchJoined(seat, cid);
    if (wasAbsent) SendPresenceEvent(who, true);
    // A returning player whose seat the server was playing takes it back on the next turn.
}

bool HokmMatch::AnyonePresent() const {
    return std::any_of(seats_.begin(), seats_.end(), [](const Seat& s) { return s.Present(); });
}

void HokmMatch::Leave(const Presence& who, const std::string& cid) {
    int seat = SeatOfSession(who);
    if (!cid.empty()) services_.out.SendEnvelope(who.sessionId, envelopes::Ack(cid));
    if (seat < 0) return;
    seats_[seat].sessionId.clear();
    seats_[seat].ready = false;
    if (phase_ == Phase::Finished) return;
    SendPresenceEvent(who, false);
    Broadcast(OpCode::Event, pr::EventText(ev::kPlayerLeft, pr::PlayerLeftData{Place(seat), who.userId}));
    // The absent player's pending decision now goes to the computer player.
    if (phase_ == Phase::Playing && turn_ == seat) BeginTurn();
    if (phase_ == Phase::ChoosingHokm && hakem_ == seat) ArmHokmClock();
    if (phase_ != Phase::Waiting) return;
    // Everyone left before the deal: nobody plays this match.
    if (!AnyonePresent()) return Cancel();
    StartIfAllReady();
}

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

void HokmMatch::SendPresenceEvent(const Presence& who, bool joined) {
    nlohmann::ordered_json body;
    body["match_id"] = setup_.id;
    nlohmann::ordered_json list = nlohmann::ordered_json::array({envelopes::PresenceJson(who)});
    body["joins"] = joined ? list : nlohmann::ordered_json::array();
    body["leaves"] = joined ? nlohmann::ordered_json::array() : list;
    std::string text = envelopes::WithCid("", "match_presence_event", std::move(body));
    for (const Seat& s : seats_) {
        if (s.Present() && s.sessionId != who.sessionId) services_.out.SendEnvelope(s.sessionId, text);
    }
}

void HokmMatch::Refuse(const Presence& who, const std::string& cid, std::string_view message) {
    services_.out.SendEnvelope(who.sessionId, envelopes::Error(cid, RealtimeError::BadInput, message));
}

// ---- sending events ----

void HokmMatch::Broadcast(OpCode op, const std::string& data, const Presence* sender) {
    std::string text = envelopes::MatchData(setup_.id, static_cast<int>(op), data, sender);
    for (const Seat& s : seats_) {
        if (s.Present()) services_.out.SendEnvelope(s.sessionId, text);
    }
}

void HokmMatch::SendTo(int seat, OpCode op, const std::string& data) {
    if (!seats_[seat].Present()) return;
    services_.out.SendEnvelope(seats_[seat].sessionId, envelopes::MatchData(setup_.id, static_cast<int>(op), data, nullptr));
}

std::array<std::string, 4> HokmMatch::PlayerIds() const {
    std::array<std::string, 4> ids;
    for (int seat = 0; seat < 4; ++seat) ids[seat] = seats_[seat].userId;
    return ids;
}

// ---- flow ----

void HokmMatch::StartIfAllReady() {
    if (phase_ != Phase::Waiting) return;
    bool anyHuman = false;
    for (const Seat& s : seats_) {
        if (!s.human || s.refused) continue;
        if (!s.ready) return;
        anyHuman = true;
    }
    if (anyHuman) StartMatch();
}

void HokmMatch::OnStartWaitOver() {
    phaseTimer_ = 0;
    if (phase_ != Phase::Waiting) return;
    // Nobody came, or all who came have gone: no result, and any fee taken goes back.
    if (!AnyonePresent()) return Cancel();
    StartMatch();
}

void HokmMatch::Cancel() {
    phase_ = Phase::Finished;
    loop_->StopTimers();
    // Also a creator admitted before the match existed, who never came.
    services_.ledger.Refund(setup_.id);
    services_.onClosed(setup_.id);
}

void HokmMatch::StartMatch() {
    loop_->Cancel(phaseTimer_);
    hakem_ = static_cast<int>(random_->NextBelow(4));
    round_ = 1;
    Broadcast(OpCode::Event, pr::EventText(ev::kMatchStarted, pr::MatchStartedData{Place(hakem_)}));
    DealRound();
}

void HokmMatch::DealRound() {
    Deck deck;
    deck.Shuffle(*random_);
    for (Player& p : players_) p.ClearHand();
    for (int packet : kPackets) {
        for (int i = 0; i < 4; ++i) {
            Player& p = players_[(hakem_ + i) % 4];
            for (int c = 0; c < packet; ++c) p.AddCardToHand(deck.Deal());
        }
    }
    trick_.Clear();
    hokm_.reset();
    tricks_ = {0, 0};
    hokmResets_ = 0;
    turn_ = hakem_;

    pr::CardsData hand;
    hand.leader = Place(hakem_);
    for (const Seat& s : seats_) {
        hand.player_names.push_back(s.username);
        hand.player_ids.push_back(s.userId);
    }
    for (int seat = 0; seat < 4; ++seat) {
        hand.hand.clear();
        for (const CardPtr& card : players_[seat].Hand) hand.hand.push_back(pr::PlayCard::Of(*card));
        hand.player_index = Place(seat);
        SendTo(seat, OpCode::Event, pr::EventText(ev::kYourHand, hand));
    }
    phase_ = Phase::ChoosingHokm;
    Broadcast(OpCode::Event, pr::EventText(ev::kChooseTrump, pr::ChooseTrumpData{Place(hakem_)}));
    ArmHokmClock();
}

void HokmMatch::ArmHokmClock() {
    loop_->Cancel(phaseTimer_);
    int seat = hakem_;
    int delay = PlaysItself(seat) ? BotDelayMs() : services_.settings.hokmLimitMs;
    phaseTimer_ = loop_->After(delay, [this, seat] {
        phaseTimer_ = 0;
        ChooseHokmFor(seat);
    });
}

void HokmMatch::ChooseHokmFor(int seat) {
    const auto& hand = players_[seat].Hand;
    std::vector<CardPtr> firstFive(hand.begin(), hand.begin() + std::min<std::size_t>(5, hand.size()));
    ApplyHokm(AIStrategy::ChooseHokm(firstFive));
}

void HokmMatch::ApplyHokm(Suit suit) {
    loop_->Cancel(phaseTimer_);
    hokm_ = suit;
    pr::GenericEvent chosen;
    chosen.eventName = ev::kTrumpChosen;
    chosen.trump = pr::SuitToServerString(suit);
    chosen.player = Place(hakem_);
    Broadcast(OpCode::ChooseTrump, pr::EventText(ev::kTrumpChosen, chosen));
    phase_ = Phase::Playing;
    turn_ = hakem_;
    BeginTurn();
}

void HokmMatch::BeginTurn() {
    loop_->Cancel(turnTimer_);
    int seat = turn_;
    int delay = PlaysItself(seat) ? BotDelayMs() : services_.settings.turnLimitMs;
    turnTimer_ = loop_->After(delay, [this, seat] {
        turnTimer_ = 0;
        AutoPlay(seat);
    });
}

void HokmMatch::AutoPlay(int seat) {
    if (phase_ != Phase::Playing || turn_ != seat) return;
    int starter = trick_.empty() ? seat : trick_.front().seat;
    CardPtr card = AIStrategy::ChooseCardToPlay(players_[seat], trick_, *hokm_, starter);
    PlayCardAt(seat, card, seats_[seat].human);
}

void HokmMatch::PlayCardAt(int seat, const CardPtr& card, bool autoPlayed) {
    loop_->Cancel(turnTimer_);
    players_[seat].PlayCard(card);
    trick_.Add(seat, card);
    pr::GenericEvent played;
    played.eventName = ev::kCardPlayed;
    played.card = pr::PlayCard::Of(*card);
    played.player = Place(seat);
    played.auto_played = autoPlayed;
    Broadcast(OpCode::PlayCard, pr::EventText(ev::kCardPlayed, played));
    if (trick_.size() == 4) {
        FinishTrick();
        return;
    }
    turn_ = (seat + 1) % 4;
    BeginTurn();
}

void HokmMatch::FinishTrick() {
    int winner = TrickWinner(trick_, *hokm_);
    int team = TeamOf(winner);
    ++tricks_[team - 1];
    Broadcast(OpCode::Event, pr::EventText(ev::kTrickEnd, pr::TrickEndData{Place(winner), {tricks_[0], tricks_[1]}}));
    trick_.Clear();
    if (tricks_[team - 1] >= kTricksToWin) {
        FinishRound(team);
        return;
    }
    turn_ = winner;
    BeginTurn();
}

void HokmMatch::FinishRound(int winningTeam) {
    int loser = 3 - winningTeam;
    score_[winningTeam - 1] += RoundPoints(tricks_[winningTeam - 1], tricks_[loser - 1], hakem_, winningTeam);
    Broadcast(OpCode::Event,
              pr::EventText(ev::kRoundEnd, pr::RoundEndData{round_, TeamName(winningTeam), score_[0], score_[1]}));
    if (score_[winningTeam - 1] >= roundTarget_) {
        FinishMatch(winningTeam, false);
        return;
    }
    phase_ = Phase::RoundOver;
    hakem_ = NextHakem(hakem_, winningTeam);
    phaseTimer_ = loop_->After(services_.settings.roundEndPauseMs, [this] {
        phaseTimer_ = 0;
        NextRound();
    });
}

void HokmMatch::NextRound() {
    ++round_;
    Broadcast(OpCode::Event, pr::EventText(ev::kNewRound, pr::NewRoundData{round_, std::to_string(Place(hakem_))}));
    DealRound();
}

void HokmMatch::FinishMatch(int winningTeam, bool resigned) {
    phase_ = Phase::Finished;
    loop_->Cancel(phaseTimer_);
    loop_->Cancel(turnTimer_);

    MatchResult result;
    result.matchId = setup_.id;
    result.stake = setup_.stake;
    result.roundCount = roundTarget_;
    result.userIds = PlayerIds();
    result.winningTeam = winningTeam;
    result.scoreA = score_[0];
    result.scoreB = score_[1];
    result.resigned = resigned;
    result.tableReward = setup_.tableReward;
    result_ = result;
    StoreResult();
}

// Stored and settled before anyone hears of the end, so end_game finds it; the pings go on meanwhile.
void HokmMatch::StoreResult() {
    std::weak_ptr<HokmMatch> weak = weak_from_this();
    services_.ledger.Settle(*result_, [weak, loop = loop_](bool stored) {
        loop->Post([weak, stored] {
            if (auto self = weak.lock()) self->OnResultStored(stored);
        });
    });
}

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
    Broadcast(OpCode::Event, pr::EventText(ev::kMatchEnd, pr::MatchEndData{TeamName(result_->winningTeam)}));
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

int HokmMatch::BotDelayMs() {
    int low = std::max(0, services_.settings.botMoveMinMs);
    int high = std::max(low, services_.settings.botMoveMaxMs);
    return low + static_cast<int>(random_->NextBelow(static_cast<std::uint32_t>(high - low + 1)));
}

// ---- op codes ----

void HokmMatch::Data(const Presence& who, int opCode, const std::string& data, const std::string& cid) {
    int seat = SeatOfSession(who);
    if (seat < 0) {
        Refuse(who, cid, "Not a player of this match");
        return;
    }
    if (phase_ == Phase::Finished) {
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
    if (phase_ != Phase::ChoosingHokm) return Refuse(who, cid, "The hokm is not being chosen now");
    if (seat != hakem_) return Refuse(who, cid, "Only the hakem chooses the hokm");
    auto message = pr::DecodeAs<pr::ChooseTrumpMessage>(body);
    auto suit = pr::ParseServerSuit(message.trump);
    if (!suit) return Refuse(who, cid, "Unknown suit");
    ApplyHokm(*suit);
}

void HokmMatch::OnPlayCard(int seat, const Presence& who, const nlohmann::json& body, const std::string& cid) {
    if (phase_ != Phase::Playing || turn_ != seat) return Refuse(who, cid, "Not your turn");
    auto message = pr::DecodeAs<pr::PlayCardMessage>(body);
    auto suit = pr::ParseServerSuit(message.card.suit);
    auto rank = pr::ParseServerRank(message.card.value);
    if (!suit || !rank) return Refuse(who, cid, "Unknown card");
    const auto& hand = players_[seat].Hand;
    auto it = std::find_if(hand.begin(), hand.end(),
                           [&](const CardPtr& c) { return c->CardSuit == *suit && c->CardRank == *rank; });
    if (it == hand.end()) return Refuse(who, cid, "That card is not in your hand");
    CardPtr card = *it;
    if (!IsValidPlay(hand, card, trick_)) return Refuse(who, cid, "You must follow the led suit");
    PlayCardAt(seat, card, false);
}

void HokmMatch::OnGameReady(int seat) {
    seats_[seat].ready = true;
    StartIfAllReady();
}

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
    chat.player = Place(seat);
    Broadcast(OpCode::EmojiChat, pr::EventText(ev::kChat, chat), &who);
}

void HokmMatch::OnRoundCount(const Presence& who, const nlohmann::json& body, const std::string& cid) {
    auto rounds = pr::DecodeAs<pr::SetRoundData>(body);
    if (setup_.roundsFixed) {
        if (rounds.round != roundTarget_) Refuse(who, cid, "The round count of this match is " + std::to_string(roundTarget_));
        return;
    }
    if (rounds.round < 1 || rounds.round > kMaxRoundTarget) {
        return Refuse(who, cid, "The round count must be between 1 and " + std::to_string(kMaxRoundTarget));
    }
    // Fixed once a round has been scored: a late message cannot move the goal posts.
    bool scored = score_[0] + score_[1] > 0 || round_ > 1;
    if (scored) {
        if (rounds.round != roundTarget_) Refuse(who, cid, "The round count is fixed once a round has ended");
        return;
    }
    roundTarget_ = rounds.round;
}

void HokmMatch::OnGift(int seat, const Presence& who, const nlohmann::json& body, const std::string& cid) {
    auto gift = pr::DecodeAs<pr::GiftData>(body);
    const auto& prices = services_.settings.giftPrices;
    if (gift.to < 1 || gift.to > 4 || gift.id < 0 || static_cast<std::size_t>(gift.id) >= prices.size())
        return Refuse(who, cid, "Unknown gift or receiver");
    if (!AllowRelay(seat, who, cid)) return;
    gift.from = Place(seat);
    const int price = prices[static_cast<std::size_t>(gift.id)];
    if (price == 0) return RelayGift(who, gift);
    // Paid once, on the server, before anyone sees it; refused, nobody does.
    std::weak_ptr<HokmMatch> weak = weak_from_this();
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
    if (phase_ != Phase::ChoosingHokm || seat != hakem_) return Refuse(who, cid, "Only the hakem choosing the hokm can reset its clock");
    if (hokmResets_ >= services_.settings.hokmResetLimit) return Refuse(who, cid, "No more hokm clock resets this round");
    ++hokmResets_;
    ArmHokmClock();
}

void HokmMatch::OnGetGameState(int seat) {
    pr::GameStateData state;
    for (const CardPtr& card : players_[seat].Hand) state.hand.push_back(pr::PlayCard::Of(*card));
    state.player_index = Place(seat);
    state.trump = hokm_ ? pr::SuitToServerString(*hokm_) : "";
    state.trump_selected = hokm_.has_value();
    state.scores = {tricks_[0], tricks_[1]};
    state.round_wins = {score_[0], score_[1]};
    bool dealt = phase_ != Phase::Waiting;
    state.turn = dealt ? Place(turn_) : 0;
    state.current_turn = state.turn;
    state.leader = dealt ? Place(hakem_) : 0;
    for (const auto& entry : trick_) state.trick.push_back(pr::TrickItem{Place(entry.seat), pr::PlayCard::Of(*entry.card)});
    SendTo(seat, OpCode::GetGameState, pr::EventText(ev::kGameState, state));
}

void HokmMatch::OnResign(int seat) { FinishMatch(3 - TeamOf(seat), true); }

}  // namespace hokm::server
