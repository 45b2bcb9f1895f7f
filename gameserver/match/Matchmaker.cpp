/*
 * Builds tickets from request bodies, keeps the waiting ones in one vector, and takes out those
 * that form groups on each pass. A pass first cuts buckets of equal signature into full groups,
 * then lets each remaining ticket gather later ones that fit. Both stages work on indexes into the
 * vector and share one set of used marks, so tickets_ must stay unchanged until the groups are
 * copied out at the end. Nothing here locks, so calls must not overlap.
 */
#include "gameserver/match/Matchmaker.h"

#include <algorithm>
#include <map>

namespace hokm::server {

// Fills the query, counts and properties only; the caller must set the ticket id, presence, stake
// and addedMs before Add. The error text is written only on failure.
std::optional<MatchmakerTicket> Matchmaker::ReadTicket(const nlohmann::json& body, std::string& error) {
    MatchmakerTicket t;
    if (!body.is_object()) {
        error = "matchmaker_add must be an object";
        return std::nullopt;
    }
    auto query = body.find("query");
    // A missing or non-string query counts as "*" and is not refused.
    t.queryText = query != body.end() && query->is_string() ? query->get<std::string>() : "*";
    auto parsed = MatchmakerQuery::Parse(t.queryText);
    if (!parsed) {
        error = "Invalid matchmaker query";
        return std::nullopt;
    }
    t.query = *parsed;
    // An absent key keeps its default of 2 or 4. The second letter tells the keys apart: 'i' in
    // min_count, 'a' in max_count.
    for (const char* key : {"min_count", "max_count"}) {
        auto it = body.find(key);
        if (it == body.end()) continue;
        if (!it->is_number_integer()) {
            error = std::string(key) + " must be an integer";
            return std::nullopt;
        }
        (key[1] == 'i' ? t.minCount : t.maxCount) = it->get<int>();
    }
    // Checked once both counts are known, so defaults take part: min_count 3 alone gives 3 to 4,
    // while max_count 1 alone fails against the default minimum of 2.
    if (t.minCount < 2 || t.minCount > t.maxCount || t.maxCount > kMaxPlayers) {
        error = "Counts must satisfy 2 <= min_count <= max_count <= 4";
        return std::nullopt;
    }
    if (auto it = body.find("string_properties"); it != body.end()) {
        bool ok = it->is_object() && std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_string(); });
        if (!ok) {
            error = "string_properties must map names to strings";
            return std::nullopt;
        }
        t.stringProperties = *it;
    }
    if (auto it = body.find("numeric_properties"); it != body.end()) {
        bool ok = it->is_object() && std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_number(); });
        if (!ok) {
            error = "numeric_properties must map names to numbers";
            return std::nullopt;
        }
        t.numericProperties = *it;
    }
    return t;
}

void Matchmaker::Add(MatchmakerTicket ticket) {
    // Matched by user and not by session, so a ticket from a second session displaces the first,
    // and the user moves to the back of the arrival order.
    std::erase_if(tickets_, [&](const MatchmakerTicket& t) { return t.presence.userId == ticket.presence.userId; });
    tickets_.push_back(std::move(ticket));
}

bool Matchmaker::Remove(const std::string& sessionId, const std::string& ticket) {
    return std::erase_if(tickets_, [&](const MatchmakerTicket& t) {
               return t.ticket == ticket && t.presence.sessionId == sessionId;
           }) > 0;
}

void Matchmaker::RemoveSession(const std::string& sessionId) {
    std::erase_if(tickets_, [&](const MatchmakerTicket& t) { return t.presence.sessionId == sessionId; });
}

// A query judges only the other ticket's properties, so both directions must hold.
bool Matchmaker::Compatible(const MatchmakerTicket& a, const MatchmakerTicket& b) {
    return a.stake == b.stake && a.query.Matches(b.stringProperties, b.numericProperties) &&
           b.query.Matches(a.stringProperties, a.numericProperties);
}

std::string Matchmaker::Signature(const MatchmakerTicket& t) {
    // nlohmann::json keeps object keys sorted, so the same properties sent in another order give
    // the same text.
    return t.queryText + '\x1f' + t.stringProperties.dump() + '\x1f' + t.numericProperties.dump() + '\x1f' +
           std::to_string(t.minCount) + '\x1f' + std::to_string(t.maxCount);
}

std::vector<std::vector<MatchmakerTicket>> Matchmaker::Process(std::int64_t nowMs) {
    std::vector<std::vector<std::size_t>> groups;
    std::vector<bool> used(tickets_.size(), false);

    // Full groups of identical tickets first.
    std::map<std::string, std::vector<std::size_t>> buckets;
    for (std::size_t i = 0; i < tickets_.size(); ++i) buckets[Signature(tickets_[i])].push_back(i);
    for (auto& [signature, members] : buckets) {
        const MatchmakerTicket& first = tickets_[members.front()];
        // A query can reject its own ticket's properties, such as -properties.level:5 on a ticket
        // with level 5. Such a bucket is left to the pairwise stage.
        if (!Compatible(first, first)) continue;
        std::size_t size = static_cast<std::size_t>(first.maxCount);
        // Ten members with maxCount 4 give groups at 0 and 4; at 8 the check 12 <= 10 fails, and
        // the last two go on to the pairwise stage.
        for (std::size_t start = 0; start + size <= members.size(); start += size) {
            groups.emplace_back(members.begin() + static_cast<std::ptrdiff_t>(start),
                                members.begin() + static_cast<std::ptrdiff_t>(start + size));
            for (std::size_t k = start; k < start + size; ++k) used[members[k]] = true;
        }
    }

    // Then the rest, oldest first, pair by pair.
    for (std::size_t i = 0; i < tickets_.size(); ++i) {
        if (used[i]) continue;
        std::vector<std::size_t> group{i};
        int limit = tickets_[i].maxCount;
        int need = tickets_[i].minCount;
        for (std::size_t j = i + 1; j < tickets_.size() && static_cast<int>(group.size()) < limit; ++j) {
            // The candidate must accept the group's size with itself included: a ticket with
            // maxCount 2 cannot join two others.
            if (used[j] || static_cast<int>(group.size()) + 1 > tickets_[j].maxCount) continue;
            bool fits = std::all_of(group.begin(), group.end(),
                                    [&](std::size_t g) { return Compatible(tickets_[g], tickets_[j]); });
            if (!fits) continue;
            group.push_back(j);
            // The group takes on its tightest maximum and its highest minimum. If a 2 to 4 ticket
            // is joined by a 2 to 2 ticket, limit drops to 2 and the group is full. The check
            // above keeps limit from falling below the current size.
            limit = std::min(limit, tickets_[j].maxCount);
            need = std::max(need, tickets_[j].minCount);
        }
        int size = static_cast<int>(group.size());
        bool full = size == limit;
        // Index i is the group's oldest ticket, so its wait decides. With a wait of 8000, two 2 to
        // 4 tickets whose older one was added at 1000 are matched from 9000 on.
        bool waitedEnough = size >= need && nowMs - tickets_[i].addedMs >= maxWaitMs_;
        // Members are marked only once the group is accepted, so those of a rejected group can
        // still join one led by a later ticket.
        if (!full && !waitedEnough) continue;
        for (std::size_t g : group) used[g] = true;
        groups.push_back(std::move(group));
    }

    std::vector<std::vector<MatchmakerTicket>> formed;
    for (const auto& group : groups) {
        std::vector<MatchmakerTicket> members;
        for (std::size_t index : group) members.push_back(tickets_[index]);
        formed.push_back(std::move(members));
    }
    std::vector<MatchmakerTicket> rest;
    for (std::size_t i = 0; i < tickets_.size(); ++i) {
        // Survivors keep their relative order, which the next pass relies on to find the oldest
        // first.
        if (!used[i]) rest.push_back(std::move(tickets_[i]));
    }
    tickets_ = std::move(rest);
    return formed;
}

}  // namespace hokm::server
