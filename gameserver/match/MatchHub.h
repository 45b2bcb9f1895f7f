#pragma once
// The realtime side of matches: creating, joining and leaving Hokm matches,
// relaying their op codes, and the matchmaker. Every seat and user comes
// from the sender's session, never from the message.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>
#include <nlohmann/json.hpp>

#include "gameserver/match/MatchTypes.h"
#include "gameserver/match/Matchmaker.h"

namespace hokm::server {

class MatchCluster;
class TicketPool;

class MatchHub {
public:
    MatchHub(boost::asio::io_context& io, EnvelopeSender& out, MatchLedger& ledger, MatchSettings settings);
    // Tests: matches run synchronously on the caller's thread and their timers
    // advance only through AdvanceTime.
    MatchHub(EnvelopeSender& out, MatchLedger& ledger, MatchSettings settings, std::uint64_t randomSeed);
    ~MatchHub();
    // Before any match is made: where the computer seats' bots come from (tests; MakeBot otherwise).
    void SetBotFactory(BotFactory makeBot);
    MatchHub(const MatchHub&) = delete;
    MatchHub& operator=(const MatchHub&) = delete;

    // The envelope keys the hub answers: match_create, match_join, match_leave,
    // match_data_send, matchmaker_add and matchmaker_remove.
    static bool Handles(const std::string& key);
    // One envelope's body under its key, as the realtime router found them; the
    // hub answers through `out`, echoing cid.
    void Handle(const Presence& who, const std::string& key, const nlohmann::json& body, const std::string& cid);
    // A whole envelope, as a socket sends it (tests and tools).
    void HandleEnvelope(const Presence& who, const nlohmann::json& envelope);
    void SessionClosed(const Presence& who);
    // For the create_hokm_match procedure: a new match that computer players
    // fill, at the payload's stake or the one the creator last searched for.
    // The creator is admitted (the fee taken) first; a refusal creates nothing.
    struct Created {
        std::string matchId;
        std::string refusal;
    };
    Created CreateHokmMatch(const Presence& creator, const nlohmann::json& payload);
    // For a custom table: humans by slot (slot i plays at place i + 1), computer players
    // in the empty slots, and the table's fee, reward, round count and options. Each
    // human is admitted (the fee taken) when they join. Returns the match id.
    struct TableMatch {
        std::string tableId;
        std::array<std::optional<Presence>, 4> humans;
        std::int64_t fee = 0;
        std::int64_t reward = 0;
        int rounds = 3;
        bool chat = true;
        bool emoji = true;
        bool bor = true;
    };
    std::string CreateTableMatch(const TableMatch& table);

    std::size_t ActiveMatches() const;

    // Joins a cluster: matches are announced to it, envelopes for matches that other nodes
    // run go there, and tickets wait in its pool. Call before serving.
    void JoinCluster(MatchCluster* cluster, TicketPool* tickets);
    // Makes the match of a matchmaker group and tells its members, on the matchmaker's loop
    // like the groups formed here (the cluster's pool calls this on the node it chose for the
    // group, from the thread that hears the other nodes).
    void FormMatch(const std::vector<MatchmakerTicket>& group);
    // Manual-clock hubs only: let this much match time pass, running every due timer.
    void AdvanceTime(int milliseconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hokm::server
