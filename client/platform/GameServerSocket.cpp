/*
 * Runs one websocket that carries JSON envelopes both ways. A request is stored under a fresh cid
 * and waits on a Completion; incoming text that names a waiting cid settles it, and other text is
 * routed by its envelope key, mostly to a signal. Connect and Close wait in the same manner, each
 * bounded by a scheduler timer and settled by the socket's own events. Sending needs a finished
 * Connect, and a lost connection fails every request still waiting.
 */
#include "client/platform/GameServerSocket.h"

#include <QNetworkRequest>
#include <QWebSocket>

#include "client/platform/GameServerError.h"
#include "platform/Log.h"
#include "protocol/JsonFields.h"

namespace hokm::client {

using Json = nlohmann::json;
using Kind = GameServerError::Kind;
using protocol::FieldOf;
using protocol::ReadField;

namespace {

constexpr std::size_t kLoggedTextLength = 200;

// Bounds what server text can add to the log: a text of 250 bytes is written as its first 200 and
// three dots.
std::string Excerpt(std::string_view text) {
    if (text.size() <= kLoggedTextLength) return std::string(text);
    return std::string(text.substr(0, kLoggedTextLength)) + "...";
}

void Drop(const std::string& what, std::string_view text) {
    Log::Warning("realtime socket: dropped " + what + ": " + Excerpt(text));
}

// A missing key or a value that is not an array gives an empty list. Items that are not objects
// are skipped, so one bad entry does not cost the others.
std::vector<RealtimePresence> Presences(const Json& object, const char* key) {
    std::vector<RealtimePresence> list;
    if (const Json* v = FieldOf(object, key); v && v->is_array()) {
        for (const Json& item : *v)
            if (item.is_object()) list.push_back(RealtimePresence::FromJson(item));
    }
    return list;
}

// Gives nullopt only when data is present and not a string, which Route then logs as dropped.
// Absent data is accepted, and an op_code that is not an integer leaves the field at its default.
std::optional<MatchData> ReadMatchData(const Json& body) {
    const Json* data = FieldOf(body, "data");
    if (data && !data->is_string()) return std::nullopt;
    MatchData m;
    ReadField(body, "match_id", m.match_id);
    if (const Json* op = FieldOf(body, "op_code"); op && op->is_number_integer()) m.op_code = op->get<std::int64_t>();
    if (data) m.data = data->get<std::string>();
    if (const Json* presence = FieldOf(body, "presence"); presence && presence->is_object())
        m.presence = RealtimePresence::FromJson(*presence);
    return m;
}

MatchmakerMatched ReadMatched(const Json& body) {
    MatchmakerMatched m;
    ReadField(body, "ticket", m.ticket);
    ReadField(body, "match_id", m.match_id);
    if (const Json* users = FieldOf(body, "users"); users && users->is_array()) {
        for (const Json& user : *users)
            if (user.is_object()) m.users.push_back(MatchmakerUser::FromJson(user));
    }
    if (const Json* self = FieldOf(body, "self"); self && self->is_object()) m.self = MatchmakerUser::FromJson(*self);
    return m;
}

}  // namespace

GameServerSocket::GameServerSocket(hokm::Scheduler& scheduler, QUrl baseUrl, double requestTimeoutSeconds,
                                   QObject* parent)
    : QObject(parent),
      scheduler_(scheduler),
      baseUrl_(std::move(baseUrl)),
      requestTimeout_(requestTimeoutSeconds),
      socket_(std::make_unique<QWebSocket>()) {
    socket_->setMaxAllowedIncomingMessageSize(kMaxIncomingMessageBytes);
    connect(socket_.get(), &QWebSocket::connected, this, &GameServerSocket::OnConnected);
    connect(socket_.get(), &QWebSocket::disconnected, this, &GameServerSocket::OnDisconnected);
    connect(socket_.get(), qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, &GameServerSocket::OnError);
    connect(socket_.get(), &QWebSocket::textMessageReceived, this, &GameServerSocket::OnTextMessage);
    connect(socket_.get(), &QWebSocket::binaryMessageReceived, this, &GameServerSocket::OnBinaryMessage);
}

GameServerSocket::~GameServerSocket() {
    // The signals are cut before the abort because abort can report the disconnection at once.
    // OnDisconnected would then run, and emit closed, on an object that is being destroyed.
    socket_->disconnect(this);
    socket_->abort();
    const auto error = std::make_exception_ptr(GameServerError(Kind::NotConnected, "the realtime socket is gone"));
    // Whoever still waits is released here, since no socket event will reach this object again. A
    // waiting Close succeeds, because the connection has ended as it asked; a waiting Connect and
    // the open requests fail.
    if (connecting_) connecting_->Fail(error);
    if (closing_) closing_->Resolve(Done{});
    for (auto& [cid, pending] : pending_) pending.answer.Fail(error);
}

bool GameServerSocket::IsConnected() const { return open_; }

// Returns at once when already open, whatever session is passed. A call made during a running
// attempt joins that attempt, so its own session, status, timeout and language are not used.
Task<> GameServerSocket::Connect(SessionPtr session, bool appearOnline, double timeoutSeconds, std::string langTag) {
    if (open_) co_return;
    if (!session) throw GameServerError(Kind::NotConnected, "not signed in to the game server");
    if (connecting_) {
        // A copy is awaited because FinishConnect empties connecting_ before it settles the
        // result; copies share one outcome.
        Completion<Done> running = *connecting_;
        co_await running;
        co_return;
    }
    token_ = session->token();
    QUrl url = baseUrl_;
    // Each free text is percent-encoded so that its characters cannot split the query: "a+b=" goes
    // out as "a%2Bb%3D".
    const QByteArray query = "token=" + QUrl::toPercentEncoding(QString::fromStdString(token_)) +
                             "&status=" + (appearOnline ? "true" : "false") +
                             "&lang=" + QUrl::toPercentEncoding(QString::fromStdString(langTag));
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    Completion<Done> done;
    connecting_ = done;
    connectTimeout_ = scheduler_.CallLater(
        timeoutSeconds,
        [this] {
            // The order matters. The id is cleared first so that FinishConnect does not cancel the
            // timer that is now running. The attempt is failed before the abort, because the abort
            // can lead to OnDisconnected, which would report a Transport error in place of the
            // timeout.
            connectTimeout_ = 0;
            FinishConnect(std::make_exception_ptr(
                GameServerError(Kind::Timeout, "the realtime socket did not connect in time")));
            socket_->abort();
        },
        lifetime_.Watch());
    // Opened only once the completion and the timer are in place, so that even an immediate result
    // finds them.
    socket_->open(QNetworkRequest(url));
    co_await done;
}

// Settles the running attempt exactly once. A failed connect can raise both an error and a
// disconnection: the first to arrive decides the outcome, and the second finds connecting_ empty
// and does nothing. The members are reset before the waiters are told, so one that calls Connect
// again starts from a clean state.
void GameServerSocket::FinishConnect(std::exception_ptr error) {
    if (!connecting_) return;
    Completion<Done> done = *connecting_;
    connecting_.reset();
    if (connectTimeout_) scheduler_.Cancel(connectTimeout_);
    connectTimeout_ = 0;
    if (error) {
        done.Fail(error);
    } else {
        done.Resolve(Done{});
    }
}

// Also ends an attempt that is still connecting. A second caller shares the first one's wait and
// timer.
Task<> GameServerSocket::Close() {
    if (!open_ && !connecting_) co_return;
    if (closing_) {
        Completion<Done> done = *closing_;
        co_await done;
        co_return;
    }
    closing_ = Completion<Done>();
    // The close may be reported at once, from inside close().
    Completion<Done> done = *closing_;
    // The timer does not settle the wait itself. It forces the socket down and relies on the
    // disconnection that follows, where OnDisconnected resolves closing_.
    closeTimeout_ = scheduler_.CallLater(
        kCloseTimeoutSeconds,
        [this] {
            closeTimeout_ = 0;
            socket_->abort();
        },
        lifetime_.Watch());
    socket_->close(QWebSocketProtocol::CloseCodeNormal);
    co_await done;
}

// For callers that cannot wait: it sets up no completion and no timer. The flush writes the
// buffered close frame now instead of leaving it to a later turn of the event loop. The open flag
// and the waiting requests are still dealt with in OnDisconnected.
void GameServerSocket::CloseNow() {
    if (!open_ && !connecting_) return;
    socket_->close(QWebSocketProtocol::CloseCodeNormal);
    socket_->flush();
}

void GameServerSocket::OnConnected() {
    // Set before the waiters and the signal, since code they run may send right away and
    // SendEnvelope refuses while this is false.
    open_ = true;
    FinishConnect(nullptr);
    emit connected();
}

// Matters only while connecting. On an open socket the waiting requests are failed by
// OnDisconnected, not here. The error text is redacted because the address being opened has the
// token in its query.
void GameServerSocket::OnError() {
    if (!connecting_) return;
    FinishConnect(std::make_exception_ptr(
        GameServerError(Kind::Transport, "the realtime socket could not connect: " + Redacted(socket_->errorString()))));
}

// Handles both a failed attempt and the end of an open connection; only the latter emits closed,
// which is why the old flag is kept. The flag drops first, so anything resumed below that tries to
// send is refused. The signal comes last, when no request, connect or close is left waiting.
void GameServerSocket::OnDisconnected() {
    const bool wasOpen = open_;
    open_ = false;
    if (connecting_) {
        FinishConnect(std::make_exception_ptr(GameServerError(
            Kind::Transport, "the realtime socket could not connect: " + Redacted(socket_->errorString()))));
    }
    FailPending("the realtime socket closed");
    if (closing_) {
        Completion<Done> done = *closing_;
        closing_.reset();
        if (closeTimeout_) scheduler_.Cancel(closeTimeout_);
        closeTimeout_ = 0;
        done.Resolve(Done{});
    }
    if (wasOpen) emit closed(socket_->closeReason());
}

void GameServerSocket::FailPending(const std::string& why) {
    // The entries are moved out before any is failed, because a resumed caller could touch
    // pending_ during the loop. The clear gives the moved-from map a known empty state.
    auto pending = std::move(pending_);
    pending_.clear();
    const auto error = std::make_exception_ptr(GameServerError(Kind::NotConnected, why));
    for (auto& [cid, entry] : pending) {
        scheduler_.Cancel(entry.timeout);
        entry.answer.Fail(error);
    }
}

std::string GameServerSocket::Redacted(const QString& text) const {
    std::string plain = text.toStdString();
    // An empty token would match at every position, and the loop below would insert stars without
    // end. With token "a.b.c", the text "token=a.b.c" becomes "token=***".
    if (token_.empty()) return plain;
    for (auto at = plain.find(token_); at != std::string::npos; at = plain.find(token_, at))
        plain.replace(at, token_.size(), "***");
    return plain;
}

bool GameServerSocket::SendEnvelope(const Json& envelope) {
    if (!open_) return false;
    const QString text = QString::fromStdString(envelope.dump());
    // The socket reports bytes, so the comparison uses the UTF-8 size and not the QString length:
    // "é" is one unit there but two bytes on the wire. A partial write counts as a failure.
    return socket_->sendTextMessage(text) == text.toUtf8().size();
}

// The path of every call that expects an answer: register under a new cid, start the timer, send,
// wait. For cid 7 and key "rpc" the text is {"cid":"7","rpc":{...}}. It returns the whole
// answering envelope, from which the caller picks its part; a refusal, a timeout or a lost
// connection is thrown at the await.
Task<Json> GameServerSocket::Request(std::string key, Json body) {
    if (!open_) throw GameServerError(Kind::NotConnected, "the realtime socket is not connected");
    const std::string cid = std::to_string(nextCid_++);
    Pending& entry = pending_[cid];
    // Held as a copy because the map entry is erased before the result reaches this coroutine.
    Completion<Json> answer = entry.answer;
    entry.timeout = scheduler_.CallLater(
        requestTimeout_,
        [this, cid] {
            // Looked up again by cid, as the entry may be gone by now. Once it is erased here, an
            // answer that comes too late matches no request and is routed by its key like any
            // other message.
            auto it = pending_.find(cid);
            if (it == pending_.end()) return;
            Completion<Json> late = it->second.answer;
            pending_.erase(it);
            late.Fail(GameServerError(Kind::Timeout, "the server did not answer in time"));
        },
        lifetime_.Watch());
    Json envelope = Json::object();
    envelope["cid"] = cid;
    envelope[key] = std::move(body);
    if (!SendEnvelope(envelope)) {
        // The timer is cancelled while entry still refers into the map; the erase ends that
        // reference. The failure goes through the same completion, so the caller meets it at the
        // await below.
        scheduler_.Cancel(entry.timeout);
        pending_.erase(cid);
        answer.Fail(GameServerError(Kind::NotConnected, "the realtime socket did not take the message"));
    }
    Json result = co_await answer;
    co_return result;
}

// Sent without a cid, so no answer is awaited: finishing means that the socket took the text, not
// that the server accepted it.
Task<> GameServerSocket::SendMatchState(std::string matchId, std::int64_t opCode, std::string data) {
    Json envelope = {{"match_data_send", {{"match_id", matchId}, {"op_code", opCode}, {"data", data}}}};
    if (!SendEnvelope(envelope))
        throw GameServerError(Kind::NotConnected, "the realtime socket is not connected");
    co_return;
}

Task<MatchmakerTicket> GameServerSocket::AddMatchmaker(std::string query, int minCount, int maxCount,
                                                       std::map<std::string, std::string> stringProperties,
                                                       std::map<std::string, double> numericProperties) {
    Json body = {{"query", query},
                 {"min_count", minCount},
                 {"max_count", maxCount},
                 {"string_properties", stringProperties},
                 {"numeric_properties", numericProperties}};
    Task<Json> request = Request("matchmaker_add", std::move(body));
    Json answer = co_await request;
    MatchmakerTicket ticket;
    // A missing object and a missing field both leave the ticket empty, so one check covers them.
    // The caller needs the text later to withdraw through RemoveMatchmaker.
    if (const Json* t = FieldOf(answer, "matchmaker_ticket")) ReadField(*t, "ticket", ticket.ticket);
    if (ticket.ticket.empty()) throw GameServerError(Kind::BadAnswer, "the matchmaker gave no ticket");
    co_return ticket;
}

Task<> GameServerSocket::RemoveMatchmaker(std::string ticket) {
    Task<Json> request = Request("matchmaker_remove", Json{{"ticket", ticket}});
    co_await request;
}

Task<JoinedMatch> GameServerSocket::JoinMatch(std::string matchId) {
    Task<Json> request = Request("match_join", Json{{"match_id", matchId}});
    Json answer = co_await request;
    // Only the match object itself is required. A field absent from it keeps its default in the
    // result, the match id included.
    const Json* match = FieldOf(answer, "match");
    if (!match || !match->is_object()) throw GameServerError(Kind::BadAnswer, "the match join gave no match");
    JoinedMatch joined;
    ReadField(*match, "match_id", joined.match_id);
    ReadField(*match, "authoritative", joined.authoritative);
    ReadField(*match, "label", joined.label);
    ReadField(*match, "size", joined.size);
    joined.presences = Presences(*match, "presences");
    if (const Json* self = FieldOf(*match, "self"); self && self->is_object())
        joined.self = RealtimePresence::FromJson(*self);
    co_return joined;
}

Task<> GameServerSocket::LeaveMatch(std::string matchId) {
    Task<Json> request = Request("match_leave", Json{{"match_id", matchId}});
    co_await request;
}

Task<std::string> GameServerSocket::Rpc(std::string id, std::optional<std::string> payload) {
    // A braced list of pairs that start with a string becomes a JSON object, so this is {"id":
    // ...} and not an array. Without a payload the field is left out, which differs from sending
    // an empty text.
    Json body = {{"id", id}};
    if (payload) body["payload"] = *payload;
    Task<Json> request = Request("rpc", std::move(body));
    Json answer = co_await request;
    std::string text;
    // An answer without a payload gives an empty string, so the caller cannot tell it from an
    // empty payload.
    if (const Json* rpc = FieldOf(answer, "rpc")) ReadField(*rpc, "payload", text);
    co_return text;
}

Task<ChatChannel> GameServerSocket::JoinChat(int type, std::string target, bool persistence, bool hidden) {
    Json body = {{"type", type}, {"target", target}, {"persistence", persistence}, {"hidden", hidden}};
    Task<Json> request = Request("channel_join", std::move(body));
    Json answer = co_await request;
    const Json* channel = FieldOf(answer, "channel");
    if (!channel || !channel->is_object()) throw GameServerError(Kind::BadAnswer, "the channel join gave no channel");
    ChatChannel joined = ChatChannel::FromJson(*channel);
    // An empty id is refused because LeaveChat and WriteChatMessage address the channel by it.
    if (joined.id.empty()) throw GameServerError(Kind::BadAnswer, "the channel join gave no channel id");
    co_return joined;
}

Task<> GameServerSocket::LeaveChat(std::string channelId) {
    Task<Json> request = Request("channel_leave", Json{{"channel_id", channelId}});
    co_await request;
}

// Unlike SendMatchState, this waits for the server's answer, so a refused message arrives as a
// Server error.
Task<> GameServerSocket::WriteChatMessage(std::string channelId, std::string content) {
    Task<Json> request = Request("channel_message_send", Json{{"channel_id", channelId}, {"content", content}});
    co_await request;
}

void GameServerSocket::OnBinaryMessage(const QByteArray& bytes) {
    Log::Warning("realtime socket: dropped a binary message of " + std::to_string(bytes.size()) + " bytes");
}

void GameServerSocket::OnTextMessage(const QString& text) {
    const std::string plain = text.toStdString();
    Json envelope = Json::parse(plain, nullptr, false);
    // Parsing with exceptions off yields a discarded value for broken text, so bad input is logged
    // and the connection goes on.
    if (envelope.is_discarded() || !envelope.is_object()) return Drop("a message that is not a JSON object", plain);
    std::string cid;
    if (const Json* c = FieldOf(envelope, "cid"); c && c->is_string()) cid = c->get<std::string>();
    // Matched before the key is looked at, so an acknowledgement that holds nothing but its cid
    // still completes its request.
    if (!cid.empty() && pending_.count(cid)) return Answer(cid, envelope);
    const std::string key = protocol::EnvelopeKey(envelope);
    if (key.empty()) return Drop("a message without one envelope key", plain);
    const Json& body = envelope[key];
    if (!body.is_object()) return Drop("a " + key + " that is not an object", plain);
    Route(key, body);
}

// The cid must be in pending_, as OnTextMessage has checked; the lookup is not tested again. The
// entry leaves the map before it is settled, so a resumed caller can start another request at
// once.
void GameServerSocket::Answer(const std::string& cid, const Json& envelope) {
    auto it = pending_.find(cid);
    Pending entry = std::move(it->second);
    pending_.erase(it);
    scheduler_.Cancel(entry.timeout);
    if (const Json* error = FieldOf(envelope, "error")) {
        // These values stand when the error object lacks the fields. The HTTP status is passed as
        // 0 because the refusal came over the socket.
        std::string message = "the server refused the request";
        int code = 0;
        ReadField(*error, "message", message);
        ReadField(*error, "code", code);
        entry.answer.Fail(GameServerError(Kind::Server, message, 0, code));
        return;
    }
    entry.answer.Resolve(envelope);
}

// Takes messages that answered no waiting request. Unreadable ones are logged and skipped without
// closing the socket.
void GameServerSocket::Route(const std::string& key, const Json& body) {
    if (key == "match_data") {
        if (auto data = ReadMatchData(body)) {
            emit matchState(*data);
        } else {
            Drop("match data whose data is not text", body.dump());
        }
    } else if (key == "match_presence_event") {
        MatchPresenceEvent event;
        ReadField(body, "match_id", event.match_id);
        event.joins = Presences(body, "joins");
        event.leaves = Presences(body, "leaves");
        emit matchPresence(event);
    } else if (key == "matchmaker_matched") {
        emit matchmakerMatched(ReadMatched(body));
    } else if (key == "notifications") {
        // The list sits one level down under the same name:
        // {"notifications":{"notifications":[...]}}. Items are emitted one by one in list order,
        // and a bad one is dropped alone.
        const Json* list = FieldOf(body, "notifications");
        if (!list || !list->is_array()) return Drop("notifications without a list", body.dump());
        for (const Json& item : *list) {
            if (item.is_object()) {
                emit notificationReceived(ApiNotification::FromJson(item));
            } else {
                Drop("a notification that is not an object", item.dump());
            }
        }
    } else if (key == "channel_message") {
        emit channelMessage(ChannelMessage::FromJson(body));
    } else if (key == "error") {
        // An error that names a waiting cid went to Answer, so this one belongs to no open request
        // and is only logged.
        std::string message;
        ReadField(body, "message", message);
        Log::Warning("realtime socket: the server reported an error: " + Excerpt(message));
    } else if (key != "pong") {
        // A pong is passed over in silence; any other unknown key leaves a note in the log.
        Log::Info("realtime socket: ignored an envelope " + Excerpt(key));
    }
}

}  // namespace hokm::client
