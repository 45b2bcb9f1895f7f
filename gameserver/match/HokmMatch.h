#pragma once
// One authoritative Hokm match: its seats, clocks and messages around the
// rules' round engine, which deals, judges and scores. Its computer seats play
// with bots of the match's level; absent and timed-out players' seats with the
// classic strategy. Runs only on its own loop: every public method must be
// called from work posted to Loop().

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameserver/match/LedgerWriter.h"
#include "gameserver/match/MatchLoop.h"
#include "gameserver/match/MatchTypes.h"
#include "gameserver/match/RelayAllowance.h"
#include "platform/Random.h"
#include "protocol/ClientMessages.h"
#include "protocol/DealProof.h"
#include "protocol/MatchHistory.h"
#include "protocol/OpCode.h"
#include "protocol/ServerEvents.h"
#include "rules/RoundEngine.h"

namespace hokm::server {

struct MatchSetup {
    std::string id;
    std::string label;
    int stake = 0;
    std::int64_t fee = 0;     // taken from every human on admission
    int roundTarget = 3;
    bool roundsFixed = false;  // a matchmade match's round count is its stake's; op 5 cannot change it
    std::optional<std::int64_t> tableReward;  // a custom table's match pays this to each winner
    bool chat = true;   // op 4 phrases
    bool emoji = true;  // op 4 emoji
    bool bor = true;    // op 11, the hakem's paid redeal
    BotLevel botLevel = BotLevel::Normal;  // how the computer seats play
    // Humans by seat (place - 1); an empty seat is played by the server.
    std::array<std::optional<Presence>, 4> humans;
};

struct MatchServices {
    EnvelopeSender& out;
    LedgerWriter& ledger;
    const MatchSettings& settings;
    const BotFactory& makeBot;
    // Called on the loop once the match may be forgotten.
    std::function<void(const std::string& matchId)> onClosed;
};

class HokmMatch : public std::enable_shared_from_this<HokmMatch> {
public:
    HokmMatch(MatchSetup setup, MatchServices services, std::shared_ptr<MatchLoop> loop,
              std::unique_ptr<RandomSource> random);
    HokmMatch(const HokmMatch&) = delete;
    HokmMatch& operator=(const HokmMatch&) = delete;

    MatchLoop& Loop() { return *loop_; }
    const std::string& Id() const { return setup_.id; }

    // Starts the wait for the players.
    void Begin();
    void Join(const Presence& who, const std::string& cid);
    // The player leaves the match: the server plays the seat until the player is back.
    void Leave(const Presence& who, const std::string& cid);
    // The player's socket closed: the seat waits the grace period for the player, played by
    // the server meanwhile.
    void Dropped(const Presence& who);
    void Data(const Presence& who, int opCode, const std::string& data, const std::string& cid);

private:
    // Waiting for the players before the first deal; then the engine's rounds; then over.
    enum class Stage { Waiting, Running, Finished };

    // How the others see a human seat's connection.
    enum class Link { Present, Reconnecting, Bot };

    struct Seat {
        std::string userId;
        std::string username;
        std::string sessionId;  // current session; empty when absent
        bool human = false;
        bool ready = false;
        bool admitted = false;  // the fee is taken: later joins take the seat at once
        bool refused = false;   // the fee could not be taken: the deal does not wait for this seat
        RelayAllowance relays{1000, 1};  // chat, emoji and gifts this seat may still send
        Link link = Link::Present;
        MatchTimer graceTimer = 0;
        std::int64_t graceEndsMs = 0;  // match time the reconnecting seat turns bot
        bool Present() const { return human && !sessionId.empty(); }
    };

    // Seats and presence.
    int SeatOfSession(const Presence& who) const;
    int SeatOfUser(const std::string& userId) const;
    void Admit(int seat, const Presence& who, const std::string& cid);
    void OnAdmission(int seat, const Presence& who, const std::string& cid, const Admission& admission);
    void TakeSeat(int seat, const Presence& who, const std::string& cid);
    void SeatGone(const Presence& who, const std::string& cid, bool dropped);
    // The seat's player is away once the match runs: the grace, or the bot at once without one.
    void AwaitReturn(int seat);
    // At the deal, every human seat nobody has taken yet.
    void AwaitAbsentPlayers();
    void StartGrace(int seat);
    void SeatToBot(int seat);
    void SendSeatState(int seat, const char* state, std::int64_t graceMs);
    // Every human seat's connection as the others last heard of it, for game_state.
    std::vector<protocol::SeatStateData> SeatStates() const;
    bool AnyonePresent() const;
    void SendMatchJoined(int seat, const std::string& cid);
    std::string PresenceEventText(const Presence& who, bool joined) const;
    void SendPresenceEvent(const Presence& who, bool joined);
    // Tells a session that another session of its user took its seat.
    void SendSeatTaken(const Presence& earlier);
    void Refuse(const Presence& who, const std::string& cid, std::string_view message);

    // Sending events.
    void Broadcast(protocol::OpCode op, const std::string& data, const Presence* sender = nullptr);
    void SendTo(int seat, protocol::OpCode op, const std::string& data);
    std::array<std::string, 4> PlayerIds() const;

    // Flow.
    void StartIfAllReady();
    void OnStartWaitOver();
    void StartMatch();
    // Draws the next round's seed and announces nothing yet: the commitment goes out with
    // match_started or new_round, before the round's first card.
    protocol::DealStream CommitRound();
    void DealRound(RandomSource& shuffle);
    std::int64_t ElapsedMs() const { return loop_->NowMs() - startedAtMs_; }
    void ArmHokmClock();
    void ChooseHokmFor(int seat);
    void ApplyHokm(Suit suit);
    void BeginTurn();
    void AutoPlay(int seat);
    std::uint64_t BotSeed();
    void AnnouncePlay(int seat, const Card& card, bool autoPlayed, const PlayResult& play);
    void FinishTrick();
    void FinishRound(const RoundResult& round);
    void NextRound();
    void FinishMatch(int winningTeam, bool resigned);
    void StoreResult();
    void OnResultStored(bool stored);
    void AnnounceEnd();
    // Ends a match that cannot finish: nobody is left to play it; the fees go back.
    void Cancel();
    void Close();
    void SendPing();
    int BotDelayMs();
    bool PlaysItself(int seat) const { return !seats_[seat].Present(); }

    // Op codes.
    void OnChooseTrump(int seat, const Presence& who, const nlohmann::json& body, const std::string& cid);
    void OnPlayCard(int seat, const Presence& who, const nlohmann::json& body, const std::string& cid);
    void OnGameReady(int seat);
    void OnEmojiChat(int seat, const Presence& who, const nlohmann::json& body, const std::string& cid);
    void OnRoundCount(const Presence& who, const nlohmann::json& body, const std::string& cid);
    void OnGift(int seat, const Presence& who, const nlohmann::json& body, const std::string& cid);
    void RelayGift(const Presence& who, const protocol::GiftData& gift);
    // False (and the sender told) when the seat sends chat, emoji or gifts faster than allowed.
    bool AllowRelay(int seat, const Presence& who, const std::string& cid);
    void OnResetTrumpTime(int seat, const Presence& who, const std::string& cid);
    void OnGetGameState(int seat);
    void OnResign(int seat);

    MatchSetup setup_;
    MatchServices services_;
    std::shared_ptr<MatchLoop> loop_;
    std::unique_ptr<RandomSource> random_;

    Stage stage_ = Stage::Waiting;
    std::array<Seat, 4> seats_;
    std::array<std::unique_ptr<Bot>, 4> bots_;  // the computer seats' players; none for a human's seat
    RoundEngine engine_{DealStyle::Server()};
    std::optional<MatchResult> result_;  // from the end on; stored before match_end
    bool resultPendingSent_ = false;
    int hokmResets_ = 0;
    std::int32_t pingTick_ = 0;

    // The deal proof of the round in play: its seed stays secret until the round is over.
    protocol::DealSeed roundSeed_{};
    std::string commitment_;
    bool seedSecret_ = false;
    // What the match's record keeps: rounds, hokms, cards with their times.
    protocol::MatchRecord record_;
    std::int64_t startedAtMs_ = 0;
    std::int64_t startWaitEndsMs_ = 0;  // match time the deal goes ahead without who has not come

    MatchTimer phaseTimer_ = 0;  // start wait, hokm clock, round pause
    MatchTimer turnTimer_ = 0;
    MatchTimer pingTimer_ = 0;
};

}  // namespace hokm::server
