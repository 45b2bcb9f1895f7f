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
    MatchHub(boost::asio::io_context& io, EnvelopeSender& out, MatchResultSink& results,
             MatchSettings settings);
    // Tests: matches run synchronously on the caller's thread and their timers
    // advance only through AdvanceTime.
    MatchHub(EnvelopeSender& out, MatchResultSink& results, MatchSettings settings,
             std::uint64_t randomSeed);
    ~MatchHub();
    MatchHub(const MatchHub&) = delete;
    MatchHub& operator=(const MatchHub&) = delete;

    // A realtime envelope whose top-level key is match_create, match_join,
    // match_leave, match_data_send, matchmaker_add or matchmaker_remove; the
    // hub answers through `out` (echoing cid).
    void HandleEnvelope(const Presence& who, const nlohmann::json& envelope);
    void SessionClosed(const Presence& who);
    // For the create_hokm_match procedure: a new match that computer players
    // fill; returns its id.
    std::string CreateHokmMatch(const Presence& creator, const nlohmann::json& payload);

    std::size_t ActiveMatches() const;

    // Joins a cluster: matches are announced to it, envelopes for matches that other nodes
    // run go there, and tickets wait in its pool. Call before serving.
    void JoinCluster(MatchCluster* cluster, TicketPool* tickets);
    // Makes the match of a matchmaker group and tells its members (the cluster's pool calls
    // this on the node it chose for the group).
    void FormMatch(const std::vector<MatchmakerTicket>& group);
    // Manual-clock hubs only: let this much match time pass, running every due timer.
    void AdvanceTime(int milliseconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hokm::server
