#pragma once
// The matchmaker's tickets and how they are grouped. Pure bookkeeping: the
// hub owns the clock and the messages.
//
// Each pass forms every full group at once (as many players as the smallest
// max_count allows, every two of them satisfying each other's query) and a
// smaller group of at least min_count once its oldest ticket has waited
// maxWaitMs. Identical tickets are grouped by bucket, so a pass over many
// waiting players stays cheap.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameserver/match/MatchTypes.h"
#include "gameserver/match/MatchmakerQuery.h"
#include "gameserver/match/TicketPool.h"

namespace hokm::server {

struct MatchmakerTicket {
    std::string ticket;
    Presence presence;
    std::string queryText;
    MatchmakerQuery query;
    int minCount = 2;
    int maxCount = 4;
    nlohmann::json stringProperties = nlohmann::json::object();
    nlohmann::json numericProperties = nlohmann::json::object();
    int stake = 0;  // tickets of different stakes never meet
    std::int64_t addedMs = 0;
};

class Matchmaker : public TicketPool {
public:
    static constexpr int kMaxPlayers = 4;

    explicit Matchmaker(int maxWaitMs) : maxWaitMs_(maxWaitMs) {}

    // Reads a matchmaker_add body; on a fault returns null and says why.
    static std::optional<MatchmakerTicket> ReadTicket(const nlohmann::json& body, std::string& error);

    // A user holds one ticket: a new one replaces the old.
    void Add(MatchmakerTicket ticket) override;
    // Only the session that holds a ticket can remove it.
    bool Remove(const std::string& sessionId, const std::string& ticket) override;
    void RemoveSession(const std::string& sessionId) override;
    std::vector<std::vector<MatchmakerTicket>> Process(std::int64_t nowMs) override;
    std::size_t Waiting() const { return tickets_.size(); }

private:
    static bool Compatible(const MatchmakerTicket& a, const MatchmakerTicket& b);
    static std::string Signature(const MatchmakerTicket& t);

    int maxWaitMs_;
    std::vector<MatchmakerTicket> tickets_;  // in arrival order
};

}  // namespace hokm::server
