/*
 * Answers the realtime envelopes for matches and matchmaking. Handle checks the key and the body
 * and picks a handler. Match handlers look the match up, try the cluster when it is not here, and
 * post the work to that match's own loop; ticket handlers work on the matchmaker loop. That loop
 * re-arms its own timer, and each pass turns ticket groups into matches through CreateMatch and
 * Launch. The mutex guards matches, sessionMatches and recentStake, while tickets is kept to the
 * matchmaker loop instead.
 */
#include "gameserver/match/MatchHub.h"

#include <atomic>
#include <cstdio>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "gameserver/match/AsioMatchLoops.h"
#include "gameserver/match/Envelopes.h"
#include "gameserver/match/HokmMatch.h"
#include "gameserver/match/LedgerWriter.h"
#include "gameserver/match/ManualMatchLoops.h"
#include "gameserver/match/MatchCluster.h"
#include "gameserver/match/Matchmaker.h"
#include "platform/Random.h"
#include "protocol/JsonFields.h"
#include "protocol/OpCode.h"

namespace hokm::server {

using nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace {

// A body that is no object, a missing key and a value that is no string all read as an empty
// string, so callers need no type checks.
std::string StringField(const json& body, const char* key) {
    if (!body.is_object()) return {};
    auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The stake a set of numeric properties names ("open", or "table"): 0 when none, -1 when not a stake number.
int StakeOf(const json& numbers) {
    if (!numbers.is_object()) return 0;
    // The first key present decides alone: with open at 2.5 and table at 3 the result is -1, not
    // 3.
    for (const char* key : {"open", "table"}) {
        auto it = numbers.find(key);
        if (it == numbers.end()) continue;
        if (!it->is_number()) return -1;
        double value = it->get<double>();
        // The range test comes before the cast because casting a double that does not fit an int
        // is undefined. 3.0 gives 3, while 2.5 and 1001 give -1. An explicit 0 also gives -1; only
        // absent keys mean no stake.
        if (value >= 1 && value <= 1000 && value == static_cast<int>(value)) return static_cast<int>(value);
        return -1;
    }
    return 0;
}

// The op code as sent; a number beyond 32 bits is no op code at all (never cut down to one).
int OpCodeOf(const json& op) {
    constexpr auto kMax = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max());
    // The caller must have checked that op is an integer. 4294967297, which a plain cut to 32 bits
    // would turn into 1, gives -1 here.
    if (op.is_number_unsigned()) return op.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax) ? op.get<int>() : -1;
    const auto value = op.get<std::int64_t>();
    return value >= 0 && value <= kMax ? static_cast<int>(value) : -1;
}

// The ordered JSON type keeps insertion order, so stake 3 gives {"mode":"hokm","open":3}.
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
    std::unique_ptr<MatchLoops> loops;
    BotFactory makeBot = MakeBot;
    CryptoRandom crypto;

    mutable std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<HokmMatch>> matches;
    // Session id to the ids of matches on this node that it asked to join, so SessionClosed knows
    // whom to tell. Matches run by another node are not recorded here.
    std::unordered_map<std::string, std::unordered_set<std::string>> sessionMatches;
    std::unordered_map<std::string, int> recentStake;  // user id -> stake of the last ticket

    // Marks the hub's lifetime; the number in it is never read. It owns the matchmaker loop, and
    // ledger callbacks hold it weakly to learn whether the hub is still there.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    std::shared_ptr<MatchLoop> matchmakerLoop;
    Matchmaker matchmaker;
    TicketPool* tickets = &matchmaker;          // used on the matchmaker loop only
    // Null on a node alone. It is read without the mutex, hence the atomic.
    std::atomic<MatchCluster*> cluster{nullptr};

    MatchLedger& ledgerService;
    // Declared last: destroyed first, it writes what is queued while the rest still stands.
    std::unique_ptr<LedgerWriter> ledger;

    // Members initialise in declaration order, so settings is filled before matchmaker reads the
    // wait limit from it. The parameter s has been moved from by then and must not be read
    // instead.
    Impl(EnvelopeSender& o, MatchLedger& l, MatchSettings s, std::unique_ptr<MatchLoops> made, bool threaded)
        : out(o),
          settings(std::move(s)),
          loops(std::move(made)),
          matchmaker(settings.matchmakerMaxWaitMs),
          ledgerService(l),
          ledger(std::make_unique<LedgerWriter>(l, threaded)) {}

    std::string NewId() {
        unsigned char b[16];
        crypto.Fill(b, sizeof b);
        // Marks the random bytes as a version 4 UUID: the high half of byte 6 becomes 4 (0xb7
        // turns into 0x47) and the top two bits of byte 8 become 10.
        b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
        b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
        // 32 hex digits, 4 hyphens and the closing null.
        char text[37];
        std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                      b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
        return text;
    }

    // The matchmaker's loop lives as long as the hub: work posted to it never outlives the hub.
    void StartMatchmaker() {
        matchmakerLoop = loops->Make();
        matchmakerLoop->SetOwner(alive);
        // Timers may be set only on the loop, and this runs on the constructing thread, so the
        // first arming is posted. The owner has to be set before it.
        matchmakerLoop->Post([this] { ArmMatchmaker(); });
    }

    void ArmMatchmaker() {
        // After fires once, so each pass has to arm the next one. Without the second call
        // matchmaking would stop after a single pass.
        matchmakerLoop->After(settings.matchmakerIntervalMs, [this] {
            MatchmakerPass();
            ArmMatchmaker();
        });
    }

    // The terms of a stake, or nothing when the stake table has no such row; stake 0 is free.
    std::optional<StakeTerms> TermsOf(int stake) const {
        if (stake == 0) return StakeTerms{};
        if (stake < 0 || stake > static_cast<int>(settings.stakes.size())) return std::nullopt;
        // Stakes count from 1 and the vector from 0: with five rows, stake 5 reads index 4 and
        // stake 6 has already been turned away above.
        return settings.stakes[static_cast<std::size_t>(stake - 1)];
    }
    static std::string UnknownStake(int stake) {
        return stake < 0 ? "The stake must be a stake number" : "There is no stake " + std::to_string(stake);
    }

    // Turns a stake's terms into a setup and launches it. An empty id gets a new one;
    // CreateHokmMatch passes the id under which the creator was already admitted.
    std::string CreateMatch(std::array<std::optional<Presence>, 4> humans, int stake, const StakeTerms& terms,
                            std::string id = {}) {
        MatchSetup setup;
        setup.id = id.empty() ? NewId() : std::move(id);
        setup.stake = stake;
        setup.fee = terms.fee;
        setup.label = LabelFor(stake);
        setup.botLevel = terms.botLevel;
        // A free match keeps the setup's own defaults for the round count.
        if (stake > 0) {
            setup.roundTarget = terms.rounds;
            setup.roundsFixed = true;
        }
        setup.humans = std::move(humans);
        return Launch(std::move(setup));
    }

    // The last step of every way to create a match. The order matters: the owner is set before the
    // first Post, and the match is in the map before the cluster hears its id, so a lookup
    // prompted by the announcement finds it.
    std::string Launch(MatchSetup setup) {
        MatchServices services{out, *ledger, settings, makeBot, [this](const std::string& id) { RemoveMatch(id); }};
        auto loop = loops->Make();
        auto match = std::make_shared<HokmMatch>(setup, services, loop, loops->Shuffler());
        // The loop holds the match only weakly. The lasting reference is the one in matches, so
        // RemoveMatch lets the match die once no lookup or running work still holds it.
        loop->SetOwner(match);
        {
            std::lock_guard lock(mutex);
            matches[setup.id] = match;
        }
        if (MatchCluster* c = cluster.load()) c->MatchCreated(setup.id);
        // A loop runs work only while its match lives, holding it meanwhile: the work need not.
        loop->Post([m = match.get()] { m->Begin(); });
        return setup.id;
    }

    // The cluster is called after the lock is released: the mutex is not recursive, so a call back
    // into the hub from under it would deadlock.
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

    // Hands out a shared reference, so the match and its loop stay valid while the caller posts,
    // even if RemoveMatch runs in between.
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
};

// Puts the sender in the first slot of a free match, then goes through the ordinary join with a
// body built here, so the session record and the answer come about as for match_join. Begin is
// already queued by then and runs before Join.
void MatchHub::Impl::OnMatchCreate(const Presence& who, const std::string& cid) {
    std::string id = CreateMatch({who, std::nullopt, std::nullopt, std::nullopt}, 0, StakeTerms{});
    OnMatchJoin(who, json{{"match_id", id}}, cid);
}

void MatchHub::Impl::OnMatchJoin(const Presence& who, const json& body, const std::string& cid) {
    std::string id = StringField(body, "match_id");
    auto match = FindMatch(id);
    // Once Forward returns true the answer comes from the other node, so replying here as well
    // would answer the same cid twice.
    if (!match && Forwarded(who, id, "match_join", body, cid)) return;
    if (!match) return Reply(who, envelopes::Error(cid, RealtimeError::MatchNotFound, "Match not found"));
    {
        std::lock_guard lock(mutex);
        // Recorded before Join is posted, so a session that closes while its join still waits is
        // known to this match. Dropped then goes to the same loop and runs after Join.
        auto& joined = sessionMatches[who.sessionId];
        // Pruning at each join keeps a long session from gathering the ids of every match it ever
        // played.
        std::erase_if(joined, [this](const std::string& m) { return matches.count(m) == 0; });  // long gone
        joined.insert(id);
    }
    match->Loop().Post([m = match.get(), who, cid] { m->Join(who, cid); });
}

// The id stays in sessionMatches, so when the session closes later, Dropped is still posted to a
// match it has left but that still runs.
void MatchHub::Impl::OnMatchLeave(const Presence& who, const json& body, const std::string& cid) {
    std::string id = StringField(body, "match_id");
    auto match = FindMatch(id);
    if (!match && Forwarded(who, id, "match_leave", body, cid)) return;
    if (!match) return Reply(who, envelopes::Error(cid, RealtimeError::MatchNotFound, "Match not found"));
    match->Loop().Post([m = match.get(), who, cid] { m->Leave(who, cid); });
}

void MatchHub::Impl::OnMatchData(const Presence& who, const json& body, const std::string& cid) {
    const std::string id = StringField(body, "match_id");
    auto match = FindMatch(id);
    if (!match && Forwarded(who, id, "match_data_send", body, cid)) return;
    if (!match) return Reply(who, envelopes::Error(cid, RealtimeError::MatchNotFound, "Match not found"));
    auto op = body.find("op_code");
    // This check also accepts unsigned values, and OpCodeOf relies on it. A float such as 2.0 is
    // refused.
    if (op == body.end() || !op->is_number_integer()) {
        return Reply(who, envelopes::Error(cid, RealtimeError::BadInput, "op_code must be an integer"));
    }
    auto data = body.find("data");
    if (data != body.end() && !data->is_string()) {
        return Reply(who, envelopes::Error(cid, RealtimeError::BadInput, "data must be the op's JSON text"));
    }
    // An integer outside the op code range becomes -1. It is not refused here but goes on to the
    // match, counted as a move.
    int opCode = OpCodeOf(*op);
    // An op sent without data is passed on as an empty JSON object. The text is not parsed here.
    std::string text = data == body.end() ? "{}" : data->get<std::string>();
    // Each sender has its own room for moves, and apart from it for chat and gifts.
    const InputKind kind = opCode == static_cast<int>(protocol::OpCode::EmojiChat) || opCode == static_cast<int>(protocol::OpCode::Gift)
                               ? InputKind::Chatter
                               : InputKind::Move;
    // Joins and leaves use Post, which never refuses; data counts against the sender's limit.
    // False means nothing was queued, and the sender is told.
    bool queued = match->Loop().PostInput(who.sessionId, kind, [m = match.get(), who, opCode, text = std::move(text), cid] {
        m->Data(who, opCode, text, cid);
    });
    if (!queued) Reply(who, envelopes::Error(cid, RealtimeError::BadInput, "Too many match messages; slow down"));
}

// Checks the request on the calling thread and adds the ticket on the matchmaker loop, at once for
// a free stake and after the ledger's answer for one with a fee. The ticket id and the presence
// are set here, so neither is taken from the message.
void MatchHub::Impl::OnMatchmakerAdd(const Presence& who, const json& body, const std::string& cid) {
    std::string error;
    auto ticket = Matchmaker::ReadTicket(body, error);
    if (!ticket) return Reply(who, envelopes::Error(cid, RealtimeError::BadInput, error));
    ticket->ticket = NewId();
    ticket->presence = who;
    ticket->stake = StakeOf(ticket->numericProperties);
    auto terms = TermsOf(ticket->stake);
    if (!terms) return Reply(who, envelopes::Error(cid, RealtimeError::BadInput, UnknownStake(ticket->stake)));
    // Kept for CreateHokmMatch. It is stored before the payment check, so a search refused for its
    // fee still counts, while a free search leaves the earlier stake in place.
    if (ticket->stake > 0) {
        std::lock_guard lock(mutex);
        recentStake[who.userId] = ticket->stake;
    }
    // Shared by the free and the paid path. The ledger callback takes its own copy, since it may
    // run after this function has returned.
    auto add = [this, cid](MatchmakerTicket t) {
        matchmakerLoop->Post([this, t = std::move(t), cid]() mutable {
            // Stamped on the loop because MatchmakerPass hands Process the time of this same
            // clock.
            t.addedMs = matchmakerLoop->NowMs();
            OrderedJson body;
            body["ticket"] = t.ticket;
            Presence who = t.presence;
            // The id and the presence are copied out above because t is moved away here. The
            // ticket reply goes out in the same work item, and matches are formed on this loop
            // too, so a match formed here is announced only after it.
            tickets->Add(std::move(t));
            Reply(who, envelopes::WithCid(cid, "matchmaker_ticket", std::move(body)));
        });
    };
    if (terms->fee == 0) return add(std::move(*ticket));
    // Nobody is matched into a match they cannot pay for.
    ledger->CheckCanPay(who.userId, terms->fee, [this, weak = std::weak_ptr<int>(alive), who, cid, add,
                                                 t = std::move(*ticket)](std::optional<std::string> refusal) mutable {
        // The destructor drops alive first, so an answer arriving after that stops here. Nothing
        // of the hub may be touched above this check.
        if (!weak.lock()) return;
        if (refusal) return Reply(who, envelopes::Error(cid, RealtimeError::BadInput, *refusal));
        add(std::move(t));
    });
}

void MatchHub::Impl::OnMatchmakerRemove(const Presence& who, const json& body, const std::string& cid) {
    std::string ticket = StringField(body, "ticket");
    matchmakerLoop->Post([this, who, ticket, cid] {
        if (tickets->Remove(who.sessionId, ticket)) {
            // Without a cid the client has nothing to match an ack to, so success stays silent. A
            // failure is reported either way.
            if (!cid.empty()) Reply(who, envelopes::Ack(cid));
        } else {
            Reply(who, envelopes::Error(cid, RealtimeError::BadInput, "Matchmaker ticket not found"));
        }
    });
}

void MatchHub::Impl::MatchmakerPass() {
    for (auto& group : tickets->Process(matchmakerLoop->NowMs())) FormMatch(group);
}

void MatchHub::Impl::FormMatch(const std::vector<MatchmakerTicket>& group) {
    std::array<std::optional<Presence>, 4> humans;
    // Slots fill in group order: two tickets take slots 0 and 1 and leave 2 and 3 empty. The
    // second bound keeps a larger group from writing past the array.
    for (std::size_t i = 0; i < group.size() && i < humans.size(); ++i) humans[i] = group[i].presence;
    // Needs a group that is not empty. The first ticket's stake stands for the whole group.
    const int stake = group.front().stake;
    std::string id = CreateMatch(humans, stake, TermsOf(stake).value_or(StakeTerms{}));
    SendMatched(group, id);
}

// Every member gets the same users list, and its own entry again as self. That works because users
// is built in group order, so users[i] belongs to group[i]. The cid is empty since the message
// answers no request.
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

// ---- the hub ----

MatchHub::MatchHub(boost::asio::io_context& io, EnvelopeSender& out, MatchLedger& ledger, MatchSettings settings)
    : impl_(std::make_unique<Impl>(out, ledger, settings,
                                   std::make_unique<AsioMatchLoops>(io, settings.inputQueueLimit), true)) {
    impl_->StartMatchmaker();
}

MatchHub::MatchHub(EnvelopeSender& out, MatchLedger& ledger, MatchSettings settings, std::uint64_t randomSeed)
    : impl_(std::make_unique<Impl>(out, ledger, settings,
                                   std::make_unique<ManualMatchLoops>(settings.inputQueueLimit, randomSeed), false)) {
    impl_->StartMatchmaker();
}

// Done before the members are destroyed, so the matchmaker loop has lost its owner and late ledger
// callbacks give up while the rest is taken down.
MatchHub::~MatchHub() { impl_->alive.reset(); }

void MatchHub::SetBotFactory(BotFactory makeBot) { impl_->makeBot = std::move(makeBot); }

bool MatchHub::Handles(const std::string& key) {
    for (const char* own : {"match_create", "match_join", "match_leave", "match_data_send", "matchmaker_add",
                            "matchmaker_remove"}) {
        if (key == own) return true;
    }
    return false;
}

void MatchHub::Handle(const Presence& who, const std::string& key, const nlohmann::json& body, const std::string& cid) {
    Impl& hub = *impl_;
    if (!Handles(key)) return hub.Reply(who, envelopes::Error(cid, RealtimeError::UnrecognizedPayload, "Unrecognized envelope"));
    if (!body.is_object()) return hub.Reply(who, envelopes::Error(cid, RealtimeError::BadInput, key + " must be a JSON object."));
    if (key == "match_create") return hub.OnMatchCreate(who, cid);
    if (key == "match_join") return hub.OnMatchJoin(who, body, cid);
    if (key == "match_leave") return hub.OnMatchLeave(who, body, cid);
    if (key == "match_data_send") return hub.OnMatchData(who, body, cid);
    if (key == "matchmaker_add") return hub.OnMatchmakerAdd(who, body, cid);
    // Handles has let only six keys through, so what is left is matchmaker_remove. A key added
    // there without a branch above would end up here.
    hub.OnMatchmakerRemove(who, body, cid);
}

void MatchHub::HandleEnvelope(const Presence& who, const nlohmann::json& envelope) {
    if (!envelope.is_object()) {
        return impl_->Reply(who, envelopes::Error("", RealtimeError::UnrecognizedPayload, "An envelope must be a JSON object"));
    }
    const std::string key = protocol::EnvelopeKey(envelope);
    Handle(who, key, key.empty() ? nlohmann::json::object() : envelope[key], envelopes::CidOf(envelope));
}

void MatchHub::SessionClosed(const Presence& who) {
    Impl& hub = *impl_;
    // Posted before the early return below, because a session may hold tickets without ever having
    // joined a match.
    hub.matchmakerLoop->Post([&hub, session = who.sessionId] { hub.tickets->RemoveSession(session); });
    std::unordered_set<std::string> ids;
    {
        std::lock_guard lock(hub.mutex);
        auto it = hub.sessionMatches.find(who.sessionId);
        if (it == hub.sessionMatches.end()) return;
        // Moved out so the lock can be released before the loop below: FindMatch takes the same
        // mutex.
        ids = std::move(it->second);
        hub.sessionMatches.erase(it);
    }
    for (const std::string& id : ids) {
        if (auto match = hub.FindMatch(id)) match->Loop().Post([m = match.get(), who] { m->Dropped(who); });
    }
}

// Fills the setup itself rather than through CreateMatch, because fee, reward and rounds come from
// the table and not from a stake row. The label therefore shows open as 0 even when the table has
// a fee.
std::string MatchHub::CreateTableMatch(const TableMatch& table) {
    MatchSetup setup;
    setup.id = impl_->NewId();
    OrderedJson label;
    label["mode"] = "hokm";
    label["open"] = 0;
    label["table_id"] = table.tableId;
    setup.label = label.dump();
    setup.fee = table.fee;
    setup.tableReward = table.reward;
    setup.roundTarget = table.rounds;
    setup.roundsFixed = true;
    setup.chat = table.chat;
    setup.emoji = table.emoji;
    setup.bor = table.bor;
    setup.humans = table.humans;
    return impl_->Launch(std::move(setup));
}

MatchHub::Created MatchHub::CreateHokmMatch(const Presence& creator, const nlohmann::json& payload) {
    Impl& hub = *impl_;
    int stake = StakeOf(payload);
    if (stake == 0) {
        // The fall-back after a matchmaking search keeps the stake that was searched for.
        std::lock_guard lock(hub.mutex);
        auto it = hub.recentStake.find(creator.userId);
        if (it != hub.recentStake.end()) stake = it->second;
    }
    // A malformed stake arrives as -1 and is refused here; the remembered stake replaces only an
    // absent one.
    auto terms = hub.TermsOf(stake);
    if (!terms) return {"", Impl::UnknownStake(stake)};
    // The creator is admitted before the match exists: nothing of it can have been settled yet.
    std::string id = hub.NewId();
    // Asks the ledger directly instead of through the writer, because the answer decides whether a
    // match is made and has to be known before this call returns.
    Admission admission = hub.ledgerService.Admit(id, creator.userId, terms->fee);
    if (!admission.admitted) return {"", admission.refusal};
    // The match must run under the id that was just admitted, so it is passed on rather than made
    // anew.
    return {hub.CreateMatch({creator, std::nullopt, std::nullopt, std::nullopt}, stake, *terms, id), ""};
}

void MatchHub::JoinCluster(MatchCluster* cluster, TicketPool* tickets) {
    impl_->cluster = cluster;
    // The pool is switched on the matchmaker loop, its only user, so it needs no lock. Null goes
    // back to the hub's own matchmaker. Tickets already waiting are not carried over.
    impl_->matchmakerLoop->Post([&hub = *impl_, tickets] { hub.tickets = tickets ? tickets : &hub.matchmaker; });
}

void MatchHub::FormMatch(const std::vector<MatchmakerTicket>& group) {
    // The inner FormMatch reads the first ticket, so an empty group must stop here. The group is
    // copied into the work because the caller's vector may be gone when it runs.
    if (group.empty()) return;
    impl_->matchmakerLoop->Post([&hub = *impl_, group] { hub.FormMatch(group); });
}

std::size_t MatchHub::ActiveMatches() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->matches.size();
}

void MatchHub::AdvanceTime(int milliseconds) { impl_->loops->AdvanceTime(milliseconds); }

}  // namespace hokm::server
