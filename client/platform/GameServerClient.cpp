/*
 * Talks to the game server over HTTP and turns its JSON answers into typed values. The public
 * methods describe a call and hand it to a helper coroutine, which goes through SendAuthorized for
 * the session token and its renewal, then through Send for the exchange itself. Sign-in and
 * refresh go straight to Send with the server key. Failures reach the awaiting caller as
 * exceptions, and a list that is missing from an answer comes back empty.
 */
#include "client/platform/GameServerClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <algorithm>

#include "client/platform/GameServerError.h"
#include "client/platform/GameServerSocket.h"
#include "platform/Scheduler.h"
#include "protocol/JsonFields.h"

namespace hokm::client {

using Json = nlohmann::json;

// Shared by the client and by each call under way, so a call can finish after the client is
// destroyed. The network manager, scheduler and clock are only borrowed and must outlive those
// calls.
struct GameServerClient::Impl {
    QNetworkAccessManager& network;
    hokm::Scheduler& scheduler;
    const hokm::RealClock& clock;
    GameServerAddress address;
    bool autoRefresh;
    double timeoutSeconds;
    // The refresh in flight, awaited by every call that needs it.
    std::optional<Completion<Done>> refreshing;
};

namespace {

using Impl = GameServerClient::Impl;
using Kind = GameServerError::Kind;

// One HTTP call before its address and headers are added. bearer stays empty until SendAuthorized
// fills it in from the session.
struct Request {
    QByteArray verb;
    QString path;
    // A list of pairs and not a map, because a key such as ids appears once for each value.
    std::vector<std::pair<QString, QString>> query;
    QByteArray body;
    bool basicAuth = false;  // the server key; otherwise the session token
    std::string bearer;
};

QByteArray BasicAuthorization(const std::string& serverKey) {
    // Basic credentials have the form user:password. The server key is the user and the password
    // is empty, hence the trailing colon.
    return "Basic " + QByteArray::fromStdString(serverKey + ":").toBase64();
}

// Every key and value percent-encoded ('+' and '&' included).
QString EncodedQuery(const std::vector<std::pair<QString, QString>>& items) {
    QByteArray text;
    for (const auto& [key, value] : items) {
        if (!text.isEmpty()) text += '&';
        // The separators are added after encoding, so a value "a&b=c" travels as "a%26b%3Dc" and
        // cannot start a new item.
        text += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return QString::fromLatin1(text);
}

QNetworkRequest MakeRequest(const Impl& impl, const Request& r) {
    QUrl url;
    url.setScheme(QString::fromStdString(impl.address.scheme));
    url.setHost(QString::fromStdString(impl.address.host));
    url.setPort(impl.address.port);
    url.setPath(r.path, QUrl::TolerantMode);  // segments arrive percent-encoded
    if (!r.query.empty()) url.setQuery(EncodedQuery(r.query), QUrl::StrictMode);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Authorization", r.basicAuth ? BasicAuthorization(impl.address.serverKey)
                                                      : "Bearer " + QByteArray::fromStdString(r.bearer));
    // Credentials go to this server only.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

// The reply's outcome: its JSON body, or the failure.
std::exception_ptr Outcome(QNetworkReply& reply, Json& body) {
    // The attribute is missing when no HTTP response arrived. toInt then gives 0, which marks a
    // transport failure below.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray bytes = reply.readAll();
    if (status == 0) {
        return std::make_exception_ptr(GameServerError(Kind::Transport, reply.errorString().toStdString()));
    }
    // An empty body counts as an empty object, so calls that answer with nothing succeed. The last
    // argument turns parse exceptions off: bad JSON comes back as a discarded value, which is
    // checked further down.
    Json parsed = bytes.trimmed().isEmpty() ? Json::object() : Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    // The status is checked before the shape of the body, so an HTML page sent with a 502 is
    // reported as a server failure and not as a bad answer.
    if (status < 200 || status > 299) {
        std::string message;
        int code = 0;
        protocol::ReadField(parsed, "message", message);
        protocol::ReadField(parsed, "code", code);
        if (message.empty()) message = "HTTP status " + std::to_string(status);
        return std::make_exception_ptr(GameServerError(Kind::Server, message, status, code));
    }
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::make_exception_ptr(
            GameServerError(Kind::BadAnswer, "the server's answer is not a JSON object", status));
    }
    body = std::move(parsed);
    return nullptr;
}

// Three events race to settle the completion: the timeout, an answer that grows too large and the
// reply's finished signal. The first one wins, so the caller sees the real cause even though an
// abort also finishes the reply. The arguments are taken by value because the coroutine keeps
// using them after the calling expression has ended.
Task<Json> Send(std::shared_ptr<Impl> impl, Request r) {
    QNetworkReply* reply = impl->network.sendCustomRequest(MakeRequest(*impl, r), r.verb, r.body);
    Completion<Json> done;
    QPointer<QNetworkReply> watched(reply);
    // Fail comes before abort, because abort emits finished, which would otherwise settle the
    // completion with its own failure. The QPointer is null once the reply is deleted, so the
    // check after Fail avoids a dangling pointer.
    const hokm::TimerId timeout = impl->scheduler.CallLater(impl->timeoutSeconds, [done, watched]() mutable {
        done.Fail(GameServerError(Kind::Timeout, "the server did not answer in time"));
        if (watched) watched->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [done, reply](qint64 received, qint64) mutable {
        if (received <= GameServerClient::kMaxAnswerBytes) return;
        done.Fail(GameServerError(Kind::BadAnswer, "the server's answer is too large"));
        reply->abort();
    });
    // The handler holds impl as well, so the scheduler can still be reached if the awaiting
    // coroutine is already gone.
    QObject::connect(reply, &QNetworkReply::finished, reply, [done, reply, impl, timeout]() mutable {
        impl->scheduler.Cancel(timeout);
        Json body;
        if (std::exception_ptr failure = Outcome(*reply, body)) {
            done.Fail(failure);
        } else {
            done.Resolve(std::move(body));
        }
        reply->deleteLater();
    });
    Json answer = co_await done;
    co_return answer;
}

// Renews the session, with at most one refresh under way per client. The first caller sends the
// request and publishes a completion in impl->refreshing; callers that arrive meanwhile await it
// and share its success or its failure.
Task<> Refresh(std::shared_ptr<Impl> impl, SessionPtr session) {
    if (impl->refreshing) {
        Completion<Done> running = *impl->refreshing;
        co_await running;
        co_return;
    }
    Completion<Done> done;
    impl->refreshing = done;
    std::exception_ptr failure;
    try {
        // The server key authorises this call, since the session token may already have expired.
        // The refresh token travels in the body.
        Request r{"POST", "/v2/account/session/refresh", {}, {}, true, {}};
        r.body = QByteArray::fromStdString(Json{{"token", session->refreshToken()}}.dump());
        Task<Json> call = Send(impl, std::move(r));
        Json answer = co_await call;
        session->Renew(*GameServerSession::FromAnswer(answer, impl->clock.NowSeconds()));
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before Fail or Resolve wakes the waiting calls, so one that needs another refresh
    // starts a new one and does not reuse this result.
    impl->refreshing.reset();
    if (failure) {
        done.Fail(failure);
        std::rethrow_exception(failure);
    }
    done.Resolve(Done{});
}

// Sends a request with the session's token and hides an expired one from the caller: it renews
// shortly before expiry, and again if the server answers 401. The retry runs outside the try
// block, so a second 401 goes to the caller and cannot cause a loop.
Task<Json> SendAuthorized(std::shared_ptr<Impl> impl, SessionPtr session, Request r) {
    if (!session) throw GameServerError(Kind::NotConnected, "not signed in to the game server");
    const bool canRefresh = impl->autoRefresh && !session->refreshToken().empty();
    if (canRefresh) {
        // The margin is capped at a fifth of the lifetime, so a short session is not renewed on
        // every call. A lifetime of 60 s, for example, gives a margin of at most 12 s.
        const double margin = std::min(GameServerClient::kRefreshMarginSeconds, session->lifetimeSeconds() / 5.0);
        if (session->ExpiresWithin(impl->clock.NowSeconds(), margin)) {
            Task<> renew = Refresh(impl, session);
            co_await renew;
        }
    }
    r.bearer = session->token();
    bool expired = false;
    try {
        Task<Json> call = Send(impl, r);
        Json answer = co_await call;
        co_return answer;
    } catch (const GameServerError& e) {
        // A token the server no longer takes (a clock far off): renew once and retry.
        if (!canRefresh || e.httpStatus() != 401) throw;
        // co_await is not allowed inside a catch block, so the handler only sets a flag and the
        // renewal runs after it.
        expired = true;
    }
    if (expired) {
        Task<> renew = Refresh(impl, session);
        co_await renew;
    }
    r.bearer = session->token();
    Task<Json> retry = Send(impl, std::move(r));
    Json answer = co_await retry;
    co_return answer;
}

QByteArray Body(const Json& j) { return QByteArray::fromStdString(j.dump()); }

void AddIds(std::vector<std::pair<QString, QString>>& query, const std::vector<std::string>& ids) {
    for (const std::string& id : ids) query.emplace_back("ids", QString::fromStdString(id));
}

// Signs in with the server key, as there is no session yet. An empty username is left out of the
// query, and the new session is dated by the clock at the time the answer arrives.
Task<SessionPtr> Authenticate(std::shared_ptr<Impl> impl, std::string id, bool create, std::string username) {
    Request r{"POST", "/v2/account/authenticate/custom", {}, Body(Json{{"id", id}}), true, {}};
    r.query.emplace_back("create", create ? "true" : "false");
    if (!username.empty()) r.query.emplace_back("username", QString::fromStdString(username));
    Task<Json> call = Send(impl, std::move(r));
    Json answer = co_await call;
    co_return GameServerSession::FromAnswer(answer, impl->clock.NowSeconds());
}

// A missing or misshapen list gives no users, and an entry that is not an object is skipped, so
// the result can be shorter than the list asked for.
Task<std::vector<ApiUser>> Users(std::shared_ptr<Impl> impl, SessionPtr session, Request r) {
    Task<Json> call = SendAuthorized(impl, std::move(session), std::move(r));
    Json answer = co_await call;
    std::vector<ApiUser> users;
    if (const Json* list = protocol::FieldOf(answer, "users"); list && list->is_array()) {
        for (const Json& user : *list)
            if (user.is_object()) users.push_back(ApiUser::FromJson(user));
    }
    co_return users;
}

// The answer is dropped, but the call is still awaited so that its failure reaches the caller.
Task<> NoAnswer(std::shared_ptr<Impl> impl, SessionPtr session, Request r) {
    Task<Json> call = SendAuthorized(impl, std::move(session), std::move(r));
    co_await call;
}

Task<ApiNotificationList> Notifications(std::shared_ptr<Impl> impl, SessionPtr session, int limit,
                                        std::string cursor) {
    Request r{"GET", "/v2/notification", {}, {}, false, {}};
    r.query.emplace_back("limit", QString::number(limit));
    if (!cursor.empty()) r.query.emplace_back("cursor", QString::fromStdString(cursor));
    Task<Json> call = SendAuthorized(impl, std::move(session), std::move(r));
    Json answer = co_await call;
    ApiNotificationList list;
    if (const Json* items = protocol::FieldOf(answer, "notifications"); items && items->is_array()) {
        for (const Json& item : *items)
            if (item.is_object()) list.notifications.push_back(ApiNotification::FromJson(item));
    }
    protocol::ReadField(answer, "cacheable_cursor", list.cacheable_cursor);
    co_return list;
}

// Fetches a single page and does not follow the cursor. A caller that wants more passes the
// returned cursor to the next call; an empty one is not sent.
Task<ApiFriendList> FriendPage(std::shared_ptr<Impl> impl, SessionPtr session, int limit, std::string cursor) {
    Request r{"GET", "/v2/friend", {}, {}, false, {}};
    r.query.emplace_back("limit", QString::number(limit));
    if (!cursor.empty()) r.query.emplace_back("cursor", QString::fromStdString(cursor));
    Task<Json> call = SendAuthorized(impl, std::move(session), std::move(r));
    Json answer = co_await call;
    ApiFriendList list;
    if (const Json* items = protocol::FieldOf(answer, "friends"); items && items->is_array()) {
        for (const Json& item : *items)
            if (item.is_object()) list.friends.push_back(ApiFriend::FromJson(item));
    }
    protocol::ReadField(answer, "cursor", list.cursor);
    co_return list;
}

// A path segment with every byte outside the unreserved set percent-encoded.
QString PathSegment(const std::string& text) {
    // A slash must not split the id into two segments, so "a/b" becomes "a%2Fb".
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(text)));
}

Task<ChannelMessageList> ChannelHistory(std::shared_ptr<Impl> impl, SessionPtr session, std::string channelId,
                                        int limit, bool forward, std::string cursor) {
    Request r{"GET", "/v2/channel/" + PathSegment(channelId), {}, {}, false, {}};
    r.query.emplace_back("limit", QString::number(limit));
    r.query.emplace_back("forward", forward ? "true" : "false");
    if (!cursor.empty()) r.query.emplace_back("cursor", QString::fromStdString(cursor));
    Task<Json> call = SendAuthorized(impl, std::move(session), std::move(r));
    Json answer = co_await call;
    ChannelMessageList list;
    if (const Json* items = protocol::FieldOf(answer, "messages"); items && items->is_array()) {
        for (const Json& item : *items)
            if (item.is_object()) list.messages.push_back(ChannelMessage::FromJson(item));
    }
    protocol::ReadField(answer, "next_cursor", list.next_cursor);
    protocol::ReadField(answer, "prev_cursor", list.prev_cursor);
    co_return list;
}

// Serves both lists of a leaderboard answer. A missing list gives an empty vector, so the caller
// cannot tell it from a list without records.
std::vector<LeaderboardRecord> Records(const Json& answer, const char* key) {
    std::vector<LeaderboardRecord> records;
    if (const Json* items = protocol::FieldOf(answer, key); items && items->is_array()) {
        for (const Json& item : *items)
            if (item.is_object()) records.push_back(LeaderboardRecord::FromJson(item));
    }
    return records;
}

Task<LeaderboardRecordList> LeaderboardPage(std::shared_ptr<Impl> impl, SessionPtr session, std::string board,
                                            std::vector<std::string> ownerIds, int limit, std::string cursor) {
    Request r{"GET", "/v2/leaderboard/" + PathSegment(board), {}, {}, false, {}};
    for (const std::string& owner : ownerIds) r.query.emplace_back("owner_ids", QString::fromStdString(owner));
    r.query.emplace_back("limit", QString::number(limit));
    if (!cursor.empty()) r.query.emplace_back("cursor", QString::fromStdString(cursor));
    Task<Json> call = SendAuthorized(impl, std::move(session), std::move(r));
    Json answer = co_await call;
    LeaderboardRecordList list;
    list.records = Records(answer, "records");
    list.owner_records = Records(answer, "owner_records");
    protocol::ReadField(answer, "next_cursor", list.next_cursor);
    protocol::ReadField(answer, "rank_count", list.rank_count);
    co_return list;
}

// The payload is opaque text in both directions: {"a":1} is sent as one quoted JSON string, not as
// an object, and the answer's payload field is returned without being parsed.
Task<std::string> CallRpc(std::shared_ptr<Impl> impl, SessionPtr session, std::string id,
                          std::optional<std::string> payload) {
    Request r{"POST", "/v2/rpc/" + QString::fromStdString(id), {}, {}, false, {}};
    // The payload travels as a JSON string; none is an empty body.
    if (payload) r.body = Body(Json(*payload));
    Task<Json> call = SendAuthorized(impl, std::move(session), std::move(r));
    Json answer = co_await call;
    std::string text;
    protocol::ReadField(answer, "payload", text);
    co_return text;
}

}  // namespace

// Impl gets a copy of the address before the parameter is moved into address_, so impl_ has to be
// declared ahead of address_ in the class.
GameServerClient::GameServerClient(QNetworkAccessManager& network, hokm::Scheduler& scheduler,
                                   const hokm::RealClock& clock, GameServerAddress address, bool autoRefreshSession,
                                   double timeoutSeconds)
    : impl_(std::make_shared<Impl>(Impl{network, scheduler, clock, address, autoRefreshSession, timeoutSeconds, {}})),
      address_(std::move(address)) {}

GameServerClient::~GameServerClient() = default;

// Like the other public calls, this is a plain function that hands impl_ to a free coroutine. A
// member coroutine would hold only a bare this, which would dangle if the client were destroyed
// during the call.
Task<SessionPtr> GameServerClient::AuthenticateCustom(std::string id, bool create, std::string username) {
    return Authenticate(impl_, std::move(id), create, std::move(username));
}

// Works whether or not autoRefresh is on, and joins a refresh already under way. The session must
// not be null, as this path does not go through SendAuthorized.
Task<> GameServerClient::SessionRefresh(SessionPtr session) { return Refresh(impl_, std::move(session)); }

Task<std::vector<ApiUser>> GameServerClient::GetUsers(SessionPtr session, std::vector<std::string> ids) {
    Request r{"GET", "/v2/user", {}, {}, false, {}};
    AddIds(r.query, ids);
    return Users(impl_, std::move(session), std::move(r));
}

Task<> GameServerClient::UpdateAccount(SessionPtr session, ApiAccountUpdate update) {
    return NoAnswer(impl_, std::move(session), Request{"PUT", "/v2/account", {}, Body(update.ToJson()), false, {}});
}

Task<> GameServerClient::DeleteAccount(SessionPtr session) {
    return NoAnswer(impl_, std::move(session), Request{"DELETE", "/v2/account", {}, {}, false, {}});
}

Task<ApiNotificationList> GameServerClient::ListNotifications(SessionPtr session, int limit, std::string cursor) {
    return Notifications(impl_, std::move(session), limit, std::move(cursor));
}

Task<> GameServerClient::DeleteNotifications(SessionPtr session, std::vector<std::string> ids) {
    Request r{"DELETE", "/v2/notification", {}, {}, false, {}};
    AddIds(r.query, ids);
    return NoAnswer(impl_, std::move(session), std::move(r));
}

Task<> GameServerClient::AddFriends(SessionPtr session, std::vector<std::string> ids) {
    Request r{"POST", "/v2/friend", {}, {}, false, {}};
    AddIds(r.query, ids);
    return NoAnswer(impl_, std::move(session), std::move(r));
}

Task<std::string> GameServerClient::Rpc(SessionPtr session, std::string id, std::optional<std::string> payload) {
    return CallRpc(impl_, std::move(session), std::move(id), std::move(payload));
}

Task<> GameServerClient::DeleteFriends(SessionPtr session, std::vector<std::string> ids) {
    Request r{"DELETE", "/v2/friend", {}, {}, false, {}};
    AddIds(r.query, ids);
    return NoAnswer(impl_, std::move(session), std::move(r));
}

Task<ApiFriendList> GameServerClient::ListFriends(SessionPtr session, int limit, std::string cursor) {
    return FriendPage(impl_, std::move(session), limit, std::move(cursor));
}

// Shares its endpoint with GetUsers and differs only in the query key.
Task<std::vector<ApiUser>> GameServerClient::GetUsersByUsername(SessionPtr session,
                                                                std::vector<std::string> usernames) {
    Request r{"GET", "/v2/user", {}, {}, false, {}};
    for (const std::string& name : usernames) r.query.emplace_back("usernames", QString::fromStdString(name));
    return Users(impl_, std::move(session), std::move(r));
}

Task<ChannelMessageList> GameServerClient::ListChannelMessages(SessionPtr session, std::string channelId, int limit,
                                                               bool forward, std::string cursor) {
    return ChannelHistory(impl_, std::move(session), std::move(channelId), limit, forward, std::move(cursor));
}

Task<LeaderboardRecordList> GameServerClient::ListLeaderboardRecords(SessionPtr session, std::string leaderboardId,
                                                                     std::vector<std::string> ownerIds, int limit,
                                                                     std::string cursor) {
    return LeaderboardPage(impl_, std::move(session), std::move(leaderboardId), std::move(ownerIds), limit,
                           std::move(cursor));
}

// The socket's scheme follows the HTTP one: https gives wss, and anything else gives ws. Requests
// on the socket use its own default timeout, not this client's timeoutSeconds.
std::unique_ptr<GameServerSocket> GameServerClient::NewSocket(QObject* parent) const {
    QUrl url;
    url.setScheme(address_.scheme == "https" ? "wss" : "ws");
    url.setHost(QString::fromStdString(address_.host));
    url.setPort(address_.port);
    url.setPath("/ws");
    return std::make_unique<GameServerSocket>(impl_->scheduler, url, GameServerSocket::kDefaultRequestTimeoutSeconds,
                                              parent);
}

}  // namespace hokm::client
