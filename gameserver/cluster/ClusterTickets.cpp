/*
 * Pools the waiting tickets of the cluster as JSON in a Redis hash and turns them into matches. In
 * Process the lease holder reads the hash, drops dead entries, groups the rest and removes the
 * grouped tickets in one step before any match is made. A group is then returned to the caller
 * when this node is to make the match, or published as 'M' to the node that is, whose handler
 * forms it. local_, guarded by mutex_, remembers which tickets a session added here, so that they
 * can be cancelled.
 */
#include "gameserver/cluster/ClusterTickets.h"

#include <algorithm>

#include "gameserver/match/MatchHub.h"
#include "platform/Log.h"

namespace hokm::server {

namespace {
// Once a holder falls silent, another node can take over after this many milliseconds; passes must
// come more often than that to keep the lease.
constexpr int kLeaseMs = 3000;
}  // namespace

ClusterTickets::ClusterTickets(ClusterBus& bus, ClusterSessions& sessions, MatchHub& hub, int maxWaitMs)
    : bus_(bus), sessions_(sessions), hub_(hub), maxWaitMs_(maxWaitMs), lease_(bus.Key("matchmaker"), bus.Id(), kLeaseMs) {
    // A group whose match this node makes: its tickets, one a line.
    bus_.On('M', 1, [this](const ClusterBus::Fields& f) {
        std::vector<MatchmakerTicket> group;
        std::size_t at = 0;
        while (at < f[0].size()) {
            auto end = f[0].find('\n', at);
            if (end == std::string::npos) end = f[0].size();
            std::string node;
            if (auto t = FromText(f[0].substr(at, end - at), node)) {
                // The session's node is learned before FormMatch runs, so that the match can reach
                // players whose sockets are elsewhere.
                sessions_.Learn(t->presence.sessionId, node);
                group.push_back(std::move(*t));
            }
            at = end + 1;
        }
        hub_.FormMatch(group);
    });
}

// The node is the one the ticket was added on, not always the one writing the text: Process passes
// on the stored value. dump() escapes newlines inside strings, so a ticket is one line and a group
// can be joined with '\n'.
std::string ClusterTickets::ToText(const MatchmakerTicket& t, const std::string& node) const {
    return nlohmann::json{{"ticket", t.ticket},
                          {"node", node},
                          {"user_id", t.presence.userId},
                          {"session_id", t.presence.sessionId},
                          {"username", t.presence.username},
                          {"query", t.queryText},
                          {"min_count", t.minCount},
                          {"max_count", t.maxCount},
                          {"string_properties", t.stringProperties},
                          {"numeric_properties", t.numericProperties},
                          {"stake", t.stake},
                          {"added", t.addedMs}}
        .dump();
}

std::optional<MatchmakerTicket> ClusterTickets::FromText(const std::string& text, std::string& node) const {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    try {
        MatchmakerTicket t;
        t.ticket = j.at("ticket").get<std::string>();
        node = j.at("node").get<std::string>();
        t.presence = {j.at("user_id").get<std::string>(), j.at("session_id").get<std::string>(),
                      j.at("username").get<std::string>()};
        t.queryText = j.at("query").get<std::string>();
        // Only the query's text travels, so it is parsed again here; a query that fails to parse
        // makes the whole ticket unreadable.
        auto query = MatchmakerQuery::Parse(t.queryText);
        if (!query) return std::nullopt;
        t.query = *query;
        t.minCount = j.at("min_count").get<int>();
        t.maxCount = j.at("max_count").get<int>();
        t.stringProperties = j.at("string_properties");
        t.numericProperties = j.at("numeric_properties");
        t.stake = j.at("stake").get<int>();
        t.addedMs = j.at("added").get<std::int64_t>();
        return t;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

void ClusterTickets::Add(MatchmakerTicket ticket) {
    ticket.addedMs = ClusterBus::WallMs();  // the nodes share the wall clock, not each one's steady clock
    try {
        const std::string owners = bus_.Key("ticket-of");
        const std::string previous = bus_.Redis().Command({"HGET", owners, ticket.presence.userId}).text;
        std::vector<std::vector<std::string>> writes;
        // A new ticket replaces the user's previous one, whichever node added it: if ticket-of
        // names t1 and t2 arrives, t1 is deleted and t2 written in one round trip. When t1 has
        // already left the hash, its HDEL does nothing.
        if (!previous.empty()) writes.push_back({"HDEL", bus_.Key("tickets"), previous});
        writes.push_back({"HSET", bus_.Key("tickets"), ticket.ticket, ToText(ticket, bus_.Id())});
        writes.push_back({"HSET", owners, ticket.presence.userId, ticket.ticket});
        bus_.Redis().Pipeline(writes);
        std::lock_guard lock(mutex_);
        local_[ticket.presence.sessionId].insert(ticket.ticket);
    } catch (const std::exception& e) {
        Log::Error(std::string("cluster matchmaker: ") + e.what());
    }
}

bool ClusterTickets::Remove(const std::string& sessionId, const std::string& ticket) {
    {
        std::lock_guard lock(mutex_);
        const auto it = local_.find(sessionId);
        // A session can remove only a ticket it added on this node. True says that the ticket was
        // listed here, not that it still waited in Redis.
        if (it == local_.end() || !it->second.erase(ticket)) return false;
        if (it->second.empty()) local_.erase(it);
    }
    try {
        bus_.Redis().Command({"HDEL", bus_.Key("tickets"), ticket});
    } catch (const std::exception& e) {
        Log::Error(std::string("cluster matchmaker: ") + e.what());
    }
    return true;
}

void ClusterTickets::RemoveSession(const std::string& sessionId) {
    std::set<std::string> tickets;
    {
        std::lock_guard lock(mutex_);
        const auto it = local_.find(sessionId);
        if (it == local_.end()) return;
        tickets = std::move(it->second);
        local_.erase(it);
    }
    // The set is not empty here, since Remove erases emptied ones, so HDEL gets at least one
    // field.
    std::vector<std::string> command{"HDEL", bus_.Key("tickets")};
    command.insert(command.end(), tickets.begin(), tickets.end());
    try {
        bus_.Redis().Command(command);
    } catch (const std::exception& e) {
        Log::Error(std::string("cluster matchmaker: ") + e.what());
    }
}

std::string ClusterTickets::MakerOf(const std::vector<MatchmakerTicket>& group,
                                    const std::unordered_map<std::string, std::string>& nodeOf) {
    // The node holding most of the group (the oldest ticket's among equals): the fewest
    // players reach the match through another node.
    std::unordered_map<std::string, int> held;
    std::string maker;
    for (const auto& t : group) {
        const std::string& node = nodeOf.at(t.ticket);
        // For nodes A, B, B: A leads with 1, B's 1 is not more, B's 2 is, so B makes the match. On
        // a tie the node that reached the count first stays.
        if (++held[node] > (maker.empty() ? 0 : held[maker])) maker = node;
    }
    return maker;
}

std::vector<std::vector<MatchmakerTicket>> ClusterTickets::Process(std::int64_t) {
    std::vector<std::vector<MatchmakerTicket>> mine;
    try {
        if (!lease_.Hold(bus_.Redis())) return mine;
        const std::string hash = bus_.Key("tickets");
        const RedisReply all = bus_.Redis().Command({"HGETALL", hash});
        struct Waiting {
            MatchmakerTicket ticket;
            std::string node;
        };
        std::vector<Waiting> waiting;
        std::vector<std::string> stale{"HDEL", hash};
        // HGETALL answers field, value, field, value, so i is a ticket id and i + 1 its text.
        for (std::size_t i = 0; i + 1 < all.items.size(); i += 2) {
            std::string node;
            auto t = FromText(all.items[i + 1].text, node);
            if (!t || !bus_.IsLive(node)) {
                stale.push_back(all.items[i].text);  // unreadable, or its node is gone
                continue;
            }
            waiting.push_back({std::move(*t), node});
        }
        // The first two entries are the command and the hash; an HDEL without a field would be an
        // error.
        if (stale.size() > 2) bus_.Redis().Command(stale);
        // The hash keeps no order, so the tickets are sorted to enter the matchmaker oldest first.
        std::stable_sort(waiting.begin(), waiting.end(),
                         [](const Waiting& a, const Waiting& b) { return a.ticket.addedMs < b.ticket.addedMs; });
        std::unordered_map<std::string, std::string> nodeOf;  // ticket -> node
        Matchmaker matchmaker(maxWaitMs_);
        for (auto& w : waiting) {
            nodeOf[w.ticket.ticket] = w.node;
            matchmaker.Add(std::move(w.ticket));
        }
        // The wall clock again, to match addedMs, which is why the time passed to Process is not
        // used.
        const auto groups = matchmaker.Process(ClusterBus::WallMs());
        if (groups.empty()) return mine;
        std::vector<std::string> taken;
        for (const auto& group : groups)
            for (const auto& t : group) taken.push_back(t.ticket);
        // The lease went to another node meanwhile, or a ticket left: the next pass groups afresh.
        if (!lease_.Take(bus_.Redis(), hash, taken)) return mine;
        // From here the grouped tickets are out of Redis, so no later pass can group them again.
        for (const auto& group : groups) {
            const std::string maker = MakerOf(group, nodeOf);
            if (maker == bus_.Id()) {
                for (const auto& t : group) sessions_.Learn(t.presence.sessionId, nodeOf[t.ticket]);
                mine.push_back(group);
                continue;
            }
            std::string lines;
            for (const auto& t : group) {
                if (!lines.empty()) lines += '\n';
                lines += ToText(t, nodeOf[t.ticket]);
            }
            bus_.Publish(maker, 'M', {lines});
        }
    } catch (const std::exception& e) {
        // Groups already in mine are still returned below, as their tickets have been taken.
        Log::Error(std::string("cluster matchmaker: ") + e.what());
    }
    return mine;
}

}  // namespace hokm::server
