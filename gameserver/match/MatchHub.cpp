#include "gameserver/match/MatchHub.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "gameserver/match/AsioMatchLoop.h"
#include "gameserver/match/Envelopes.h"
#include "gameserver/match/HokmMatch.h"
#include "gameserver/match/MatchCluster.h"
#include "gameserver/match/ManualMatchLoop.h"
#include "gameserver/match/Matchmaker.h"
#include "gameserver/match/ResultWriter.h"
#include "platform/Random.h"

namespace hokm::server {

using nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace {

std::string StringField(const json& body, const char* key) {
    if (!body.is_object()) return {};
    auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The stake row a set of numeric properties names ("open", or "table").
int StakeOf(const json& numbers) {
    if (!numbers.is_object()) return 0;
    for (const char* key : {"open", "table"}) {
        auto it = numbers.find(key);
        if (it == numbers.end() || !it->is_number()) continue;
        double value = it->get<double>();
        if (value >= 1 && value <= 1000 && value == static_cast<int>(value)) return static_cast<int>(value);
    }
    return 0;
}

std::string LabelFor(int stake) {
    OrderedJson label;
    label["mode"] = "hokm";
    label["open"] = stake;
    return label.dump();
}

}  // namespace

struct MatchHub::Impl {
    EnvelopeSender& out;
    MatchSettings settings;
    boost::asio::io_context* io = nullptr;  // null: a manual hub
    std::uint64_t seed = 0;
    std::uint64_t matchesMade = 0;
    std::int64_t manualNowMs = 0;
    CryptoRandom crypto;

    mutable std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<HokmMatch>> matches;
    std::unordered_map<std::string, std::unordered_set<std::string>> sessionMatches;
    std::unordered_map<std::string, int> recentStake;  // user id -> stake of the last ticket

    std::shared_ptr<int> alive = std::make_shared<int>(0);
    std::shared_ptr<MatchLoop> matchmakerLoop;
    Matchmaker matchmaker;
    TicketPool* tickets = &matchmaker;          // used on the matchmaker loop only
    std::atomic<MatchCluster*> cluster{nullptr};

    // Declared last: destroyed first, it writes what is queued while the rest still stands.
    std::unique_ptr<ResultWriter> results;

    Impl(EnvelopeSender& o, MatchResultSink& r, MatchSettings s, bool threaded)
        : out(o), settings(s), matchmaker(s.matchmakerMaxWaitMs), results(std::make_unique<ResultWriter>(r, threaded)) {}

    bool Manual() const { return io == nullptr; }

    // A loop whose timers call into owner.
    std::shared_ptr<MatchLoop> MakeLoop(const std::shared_ptr<void>& owner) {
        if (Manual()) return std::make_shared<ManualMatchLoop>(settings.inputQueueLimit, manualNowMs);
        auto loop = std::make_shared<AsioMatchLoop>(*io, settings.inputQueueLimit);
        loop->SetOwner(owner);
        return loop;
    }

    std::string NewId() {
        unsigned char b[16];
        crypto.Fill(b, sizeof b);
        b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
        b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
        char text[37];
        std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                      b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
        return text;
    }

    void StartMatchmaker() {
        matchmakerLoop = MakeLoop(alive);
        std::weak_ptr<int> weak = alive;
        matchmakerLoop->Post([this, weak] {
            if (weak.lock()) ArmMatchmaker();
        }, false);
    }

    void ArmMatchmaker() {
        matchmakerLoop->After(settings.matchmakerIntervalMs, [this] {
            MatchmakerPass();
            ArmMatchmaker();
        });
    }

    std::string CreateMatch(std::array<std::optional<Presence>, 4> humans, int stake) {
        MatchSetup setup;
        setup.id = NewId();
        setup.stake = stake;
        setup.label = LabelFor(stake);
        setup.humans = std::move(humans);
        std::unique_ptr<RandomSource> random;
        if (Manual()) {
            std::lock_guard lock(mutex);
            random = std::make_unique<SeededRandom>(seed + ++matchesMade);
        } else {
            random = std::make_unique<CryptoRandom>();
        }
        MatchServices services{out, *results, settings, [this](const std::string& id) { RemoveMatch(id); }};
        auto loop = MakeLoop(nullptr);
        auto match = std::make_shared<HokmMatch>(setup, services, loop, std::move(random));
        if (!Manual()) static_cast<AsioMatchLoop&>(*loop).SetOwner(match);
        {
            std::lock_guard lock(mutex);
            matches[setup.id] = match;
        }
        if (MatchCluster* c = cluster.load()) c->MatchCreated(setup.id);
        loop->Post([match] { match->Begin(); }, false);
        return setup.id;
    }

    void RemoveMatch(const std::string& id) {
        {
            std::lock_guard lock(mutex);
            matches.erase(id);
        }
        if (MatchCluster* c = cluster.load()) c->MatchRemoved(id);
    }

    // A match another node runs takes the envelope there.
    bool Forwarded(const Presence& who, const std::string& id, const char* key, const json& body,
                   const std::string& cid) {
        MatchCluster* c = cluster.load();
        return c && c->Forward(who, id, key, body, cid);
    }

    std::shared_ptr<HokmMatch> FindMatch(const std::string& id) const {
        std::lock_guard lock(mutex);
        auto it = matches.find(id);
        return it == matches.end() ? nullptr : it->second;
    }

    void MatchmakerPass();
    void FormMatch(const std::vector<MatchmakerTicket>& group);
    void OnMatchJoin(const Presence& who, const json& body, const std::string& cid);
    void OnMatchCreate(const Presence& who, const std::string& cid);
    void OnMatchLeave(const Presence& who, const json& body, const std::string& cid);
    void OnMatchData(const Presence& who, const json& body, const std::string& cid);
    void OnMatchmakerAdd(const Presence& who, const json& body, const std::string& cid);
    void OnMatchmakerRemove(const Presence& who, const json& body, const std::string& cid);
    void SendMatched(const std::vector<MatchmakerTicket>& group, const std::string& matchId);
    void Reply(const Presence& who, std::string envelope) { out.SendEnvelope(who.sessionId, std::move(envelope)); }

    // Manual hubs.
    std::vector<std::shared_ptr<ManualMatchLoop>> ManualLoops();
    void DrainAll();
};

void MatchHub::Impl::OnMatchCreate(const Presence& who, const std::string& cid) {
    std::string id = CreateMatch({who, std::nullopt, std::nullopt, std::nullopt}, 0);
    OnMatchJoin(who, json{{"match_id", id}}, cid);
}

void MatchHub::Impl::OnMatchJoin(const Presence& who, const json& body, const std::string& cid) {
    std::string id = StringField(body, "match_id");
    auto match = FindMatch(id);
    if (!match && Forwarded(who, id, "match_join", body, cid)) return;
    if (!match) return Reply(who, envelopes::Error(cid, envelopes::kMatchNotFound, "Match not found"));
    {
        std::lock_guard lock(mutex);
        auto& joined = sessionMatches[who.sessionId];
        std::erase_if(joined, [this](const std::string& m) { return matches.count(m) == 0; });  // long gone
        joined.insert(id);
    }
    match->Loop().Post([match, who, cid] { match->Join(who, cid); }, false);
}

void MatchHub::Impl::OnMatchLeave(const Presence& who, const json& body, const std::string& cid) {
    std::string id = StringField(body, "match_id");
    auto match = FindMatch(id);
    if (!match && Forwarded(who, id, "match_leave", body, cid)) return;
    if (!match) return Reply(who, envelopes::Error(cid, envelopes::kMatchNotFound, "Match not found"));
    match->Loop().Post([match, who, cid] { match->Leave(who, cid); }, false);
}

void MatchHub::Impl::OnMatchData(const Presence& who, const json& body, const std::string& cid) {
    const std::string id = StringField(body, "match_id");
    auto match = FindMatch(id);
    if (!match && Forwarded(who, id, "match_data_send", body, cid)) return;
    if (!match) return Reply(who, envelopes::Error(cid, envelopes::kMatchNotFound, "Match not found"));
    auto op = body.find("op_code");
    if (op == body.end() || !op->is_number_integer()) {
        return Reply(who, envelopes::Error(cid, envelopes::kBadInput, "op_code must be an integer"));
    }
    auto data = body.find("data");
    if (data != body.end() && !data->is_string()) {
        return Reply(who, envelopes::Error(cid, envelopes::kBadInput, "data must be the op's JSON text"));
    }
    int opCode = op->get<int>();
    std::string text = data == body.end() ? "{}" : data->get<std::string>();
    bool queued = match->Loop().Post([match, who, opCode, text = std::move(text), cid] { match->Data(who, opCode, text, cid); }, true);
    if (!queued) Reply(who, envelopes::Error(cid, envelopes::kBadInput, "Too many match messages; slow down"));
}

void MatchHub::Impl::OnMatchmakerAdd(const Presence& who, const json& body, const std::string& cid) {
    std::string error;
    auto ticket = Matchmaker::ReadTicket(body, error);
    if (!ticket) return Reply(who, envelopes::Error(cid, envelopes::kBadInput, error));
    ticket->ticket = NewId();
    ticket->presence = who;
    if (int stake = StakeOf(ticket->numericProperties)) {
        std::lock_guard lock(mutex);
        recentStake[who.userId] = stake;
    }
    matchmakerLoop->Post([this, t = std::move(*ticket), cid]() mutable {
        t.addedMs = matchmakerLoop->NowMs();
        OrderedJson body;
        body["ticket"] = t.ticket;
        Presence who = t.presence;
        tickets->Add(std::move(t));
        Reply(who, envelopes::WithCid(cid, "matchmaker_ticket", std::move(body)));
    }, false);
}

void MatchHub::Impl::OnMatchmakerRemove(const Presence& who, const json& body, const std::string& cid) {
    std::string ticket = StringField(body, "ticket");
    matchmakerLoop->Post([this, who, ticket, cid] {
        if (tickets->Remove(who.sessionId, ticket)) {
            if (!cid.empty()) Reply(who, envelopes::Ack(cid));
        } else {
            Reply(who, envelopes::Error(cid, envelopes::kBadInput, "Matchmaker ticket not found"));
        }
    }, false);
}

void MatchHub::Impl::MatchmakerPass() {
    for (auto& group : tickets->Process(matchmakerLoop->NowMs())) FormMatch(group);
}

void MatchHub::Impl::FormMatch(const std::vector<MatchmakerTicket>& group) {
    std::array<std::optional<Presence>, 4> humans;
    for (std::size_t i = 0; i < group.size() && i < humans.size(); ++i) humans[i] = group[i].presence;
    std::string id = CreateMatch(humans, StakeOf(group.front().numericProperties));
    SendMatched(group, id);
}

void MatchHub::Impl::SendMatched(const std::vector<MatchmakerTicket>& group, const std::string& matchId) {
    OrderedJson users = OrderedJson::array();
    for (const MatchmakerTicket& t : group) {
        OrderedJson user;
        user["presence"] = envelopes::PresenceJson(t.presence);
        user["string_properties"] = t.stringProperties;
        user["numeric_properties"] = t.numericProperties;
        users.push_back(std::move(user));
    }
    for (std::size_t i = 0; i < group.size(); ++i) {
        OrderedJson body;
        body["ticket"] = group[i].ticket;
        body["match_id"] = matchId;
        body["users"] = users;
        body["self"] = users[i];
        Reply(group[i].presence, envelopes::WithCid("", "matchmaker_matched", std::move(body)));
    }
}

std::vector<std::shared_ptr<ManualMatchLoop>> MatchHub::Impl::ManualLoops() {
    std::vector<std::shared_ptr<ManualMatchLoop>> loops;
    loops.push_back(std::static_pointer_cast<ManualMatchLoop>(matchmakerLoop));
    std::lock_guard lock(mutex);
    for (auto& [id, match] : matches) {
        // Holding the match keeps its loop alive while it runs.
        loops.push_back(std::shared_ptr<ManualMatchLoop>(match, &static_cast<ManualMatchLoop&>(match->Loop())));
    }
    return loops;
}

void MatchHub::Impl::DrainAll() {
    bool ran = true;
    while (ran) {
        ran = false;
        for (auto& loop : ManualLoops()) ran = loop->RunPending() || ran;
    }
}

// ---- the hub ----

MatchHub::MatchHub(boost::asio::io_context& io, EnvelopeSender& out, MatchResultSink& results, MatchSettings settings)
    : impl_(std::make_unique<Impl>(out, results, settings, true)) {
    impl_->io = &io;
    impl_->StartMatchmaker();
}

MatchHub::MatchHub(EnvelopeSender& out, MatchResultSink& results, MatchSettings settings, std::uint64_t randomSeed)
    : impl_(std::make_unique<Impl>(out, results, settings, false)) {
    impl_->seed = randomSeed;
    impl_->StartMatchmaker();
}

MatchHub::~MatchHub() { impl_->alive.reset(); }

void MatchHub::HandleEnvelope(const Presence& who, const nlohmann::json& envelope) {
    Impl& hub = *impl_;
    if (!envelope.is_object()) {
        return hub.Reply(who, envelopes::Error("", envelopes::kUnrecognizedPayload, "An envelope must be a JSON object"));
    }
    std::string cid = StringField(envelope, "cid");
    auto body = [&](const char* key) -> const json* {
        auto it = envelope.find(key);
        return it == envelope.end() ? nullptr : &*it;
    };
    auto bad = [&](const char* key) {
        hub.Reply(who, envelopes::Error(cid, envelopes::kBadInput, std::string(key) + " must be an object"));
    };
    if (const json* b = body("match_create")) {
        (void)b;
        hub.OnMatchCreate(who, cid);
    } else if (const json* b = body("match_join")) {
        b->is_object() ? hub.OnMatchJoin(who, *b, cid) : bad("match_join");
    } else if (const json* b = body("match_leave")) {
        b->is_object() ? hub.OnMatchLeave(who, *b, cid) : bad("match_leave");
    } else if (const json* b = body("match_data_send")) {
        b->is_object() ? hub.OnMatchData(who, *b, cid) : bad("match_data_send");
    } else if (const json* b = body("matchmaker_add")) {
        b->is_object() ? hub.OnMatchmakerAdd(who, *b, cid) : bad("matchmaker_add");
    } else if (const json* b = body("matchmaker_remove")) {
        b->is_object() ? hub.OnMatchmakerRemove(who, *b, cid) : bad("matchmaker_remove");
    } else {
        hub.Reply(who, envelopes::Error(cid, envelopes::kUnrecognizedPayload, "Unrecognized envelope"));
    }
}

void MatchHub::SessionClosed(const Presence& who) {
    Impl& hub = *impl_;
    hub.matchmakerLoop->Post([&hub, session = who.sessionId] { hub.tickets->RemoveSession(session); }, false);
    std::unordered_set<std::string> ids;
    {
        std::lock_guard lock(hub.mutex);
        auto it = hub.sessionMatches.find(who.sessionId);
        if (it == hub.sessionMatches.end()) return;
        ids = std::move(it->second);
        hub.sessionMatches.erase(it);
    }
    for (const std::string& id : ids) {
        if (auto match = hub.FindMatch(id)) match->Loop().Post([match, who] { match->Leave(who, ""); }, false);
    }
}

std::string MatchHub::CreateHokmMatch(const Presence& creator, const nlohmann::json& payload) {
    Impl& hub = *impl_;
    int stake = StakeOf(payload);
    if (stake == 0) {
        // The fall-back after a matchmaking search keeps the stake that was searched for.
        std::lock_guard lock(hub.mutex);
        auto it = hub.recentStake.find(creator.userId);
        if (it != hub.recentStake.end()) stake = it->second;
    }
    return hub.CreateMatch({creator, std::nullopt, std::nullopt, std::nullopt}, stake);
}

void MatchHub::JoinCluster(MatchCluster* cluster, TicketPool* tickets) {
    impl_->cluster = cluster;
    impl_->matchmakerLoop->Post([&hub = *impl_, tickets] { hub.tickets = tickets ? tickets : &hub.matchmaker; }, false);
}

void MatchHub::FormMatch(const std::vector<MatchmakerTicket>& group) {
    if (!group.empty()) impl_->FormMatch(group);
}

std::size_t MatchHub::ActiveMatches() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->matches.size();
}

void MatchHub::AdvanceTime(int milliseconds) {
    Impl& hub = *impl_;
    if (!hub.Manual()) return;  // a live hub follows the real clock
    std::int64_t target = hub.manualNowMs + std::max(0, milliseconds);
    while (true) {
        hub.DrainAll();
        std::optional<std::int64_t> next;
        for (auto& loop : hub.ManualLoops()) {
            auto due = loop->NextDueMs();
            if (due && (!next || *due < *next)) next = due;
        }
        if (!next || *next > target) break;
        hub.manualNowMs = std::max(hub.manualNowMs, *next);
        for (auto& loop : hub.ManualLoops()) loop->AdvanceTo(hub.manualNowMs);
    }
    hub.manualNowMs = target;
    for (auto& loop : hub.ManualLoops()) loop->AdvanceTo(target);
    hub.DrainAll();
}

}  // namespace hokm::server
