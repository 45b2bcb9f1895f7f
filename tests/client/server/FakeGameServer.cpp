/*
 * Answers HTTP requests and WebSocket clients on one loopback port, all from the Qt event loop, so
 * nothing happens unless the test keeps that loop running. OnBytes looks at the first bytes of a
 * connection and either hands it to the WebSocket server or parses it as HTTP. A parsed request is
 * recorded first, then answered by a scripted route if there is one and by the default answers
 * otherwise. The default answers read the public account fields at the time of the request, so a
 * test can change them after construction.
 */
#include "FakeGameServer.h"

#include <QDateTime>
#include <QHostAddress>
#include <QTcpSocket>
#include <QUrlQuery>

namespace hokm::client::testing {
namespace {

// The JWT form of Base64: the URL alphabet without padding.
QByteArray Base64Url(const QByteArray& bytes) {
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray StatusText(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 404: return "Not Found";
        default: return "Error";
    }
}

}  // namespace

FakeGameServer::FakeGameServer() : ws_("fake", QWebSocketServer::NonSecureMode) {
    // Port 0 lets the system pick a free one, which port() then reports. ws_ does not listen
    // itself; it gets its connections from OnBytes.
    http_.listen(QHostAddress::LocalHost, 0);
    connect(&http_, &QTcpServer::newConnection, this, &FakeGameServer::OnConnection);
    connect(&ws_, &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket* s = ws_.nextPendingConnection()) {
            s->setParent(this);
            // The newest connection becomes the one that SendText writes to, even if an older one
            // is still open.
            socket_ = s;
            ++socketsOpened;
            connect(s, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
                // Recorded before any answer is worked out, so frames are kept with no answerFrame
                // set too.
                received << text;
                if (!answerFrame) return;
                const nlohmann::json answer =
                    answerFrame(nlohmann::json::parse(text.toStdString(), nullptr, false));
                if (!answer.is_null()) SendEnvelope(answer);
            });
            connect(s, &QWebSocket::disconnected, this, [this, s] {
                closeCode = s->closeCode();
                // The late end of an older socket must not clear the pointer to its successor
                // after a reconnect.
                if (socket_ == s) socket_ = nullptr;
                s->deleteLater();
            });
        }
    });
    user = {{"id", "user-1"},
            {"username", "AB12CD34"},
            {"display_name", "کاربر1234"},
            {"avatar_url", "1|@|1|0|0|0|0-0-0-0-0-0-0-0-0-0"},
            {"timezone", "0|x"},
            {"create_time", "2026-12-23T07:14:01Z"}};
    SetProcedure("get_server_timestamp", R"({"timestamp":"1798010041872","iso8601":"2026-12-23T07:14:01.872Z"})");
    SetProcedure("read_config",
                 R"({"online":true,"public_table":true,"private_table":true,"chat":true,"table_vip":false,)"
                 R"("forceVer":0,"table_configs":"3-100-180-10-20-1-5|5-500-900-20-40-2-10"})");
    SetProcedure("get_cards", R"({"cards":["0","2"]})");
}

FakeGameServer::~FakeGameServer() {
    ws_.close();
    http_.close();
}

QByteArray FakeGameServer::TokenFor(const std::string& userId, const std::string& username) {
    // The token is valid for two hours of real time: 7200000 in exp_ms, which is in milliseconds,
    // and 7200 in exp, which is in seconds like iat.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const nlohmann::json claims = {
        {"uid", userId}, {"usn", username}, {"iat", now / 1000}, {"exp_ms", now + 7200000}, {"exp", now / 1000 + 7200}};
    // The third part is a fixed text, not computed from the claims, so the token suits a client
    // that reads claims without verifying the signature.
    return Base64Url(R"({"alg":"HS256","typ":"JWT"})") + '.' + Base64Url(QByteArray::fromStdString(claims.dump())) +
           ".c2lnbmF0dXJl";
}

// The payload goes out as a JSON string inside the answer, not as nested JSON. Its text is not
// checked, which lets a test serve a malformed one.
void FakeGameServer::SetProcedure(const QString& id, const QString& payload) {
    SetRoute("POST /v2/rpc/" + id, [id, payload](const Request&) {
        const nlohmann::json answer = {{"id", id.toStdString()}, {"payload", payload.toStdString()}};
        return Answer{200, QByteArray::fromStdString(answer.dump())};
    });
}

int FakeGameServer::Count(const QString& route) const { return static_cast<int>(RequestsTo(route).size()); }

// The query is left out of the comparison, so "GET /v2/notification" also finds requests with a
// limit. Results are in order of arrival.
std::vector<FakeGameServer::Request> FakeGameServer::RequestsTo(const QString& route) const {
    std::vector<Request> found;
    for (const Request& r : requests_)
        if (r.method + ' ' + r.path == route) found.push_back(r);
    return found;
}

// Without a connected socket the text is dropped, not queued.
void FakeGameServer::SendText(const QString& text) {
    if (socket_) socket_->sendTextMessage(text);
}

void FakeGameServer::OnConnection() {
    // One signal can stand for several waiting connections, hence the loop.
    while (QTcpSocket* connection = http_.nextPendingConnection()) {
        connection->setParent(this);
        connect(connection, &QTcpSocket::readyRead, this, [this, connection] { OnBytes(connection); });
        connect(connection, &QTcpSocket::disconnected, this, [this, connection] {
            pending_.remove(connection);
            connection->deleteLater();
        });
    }
}

void FakeGameServer::OnBytes(QTcpSocket* connection) {
    // peek leaves the bytes unread, because the WebSocket server has to read the upgrade request
    // itself.
    if (connection->peek(8) == "GET /ws?" || connection->peek(8) == "GET /ws ") {
        // Detaches the HTTP handlers; otherwise they would consume the socket's frames and delete
        // a connection that the WebSocket server now owns.
        connection->disconnect(this);
        if (answerHandshakes) {
            connection->setParent(nullptr);
            ws_.handleConnection(connection);
        } else {
            // The disconnect above also removed the cleanup handler, so one is put back. The
            // connection then stays open and silent until it is dropped.
            connect(connection, &QTcpSocket::disconnected, connection, &QObject::deleteLater);
        }
        return;
    }
    QByteArray& buffer = pending_[connection];
    buffer += connection->readAll();
    // One read may bring part of a request or several requests. Complete ones are answered in
    // turn, and the rest stays in pending_ for the next read.
    for (;;) {
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) return;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        Request request;
        request.method = QString::fromLatin1(first.value(0));
        const QString target = QString::fromLatin1(first.value(1));
        request.path = target.section('?', 0, 0);
        request.query = target.section('?', 1);
        int length = 0;
        for (const QByteArray& line : lines.mid(1)) {
            const int colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length") length = value.toInt();
            if (name == "authorization") request.authorization = value;
        }
        // The 4 is the blank line's "\r\n\r\n". With headerEnd 100 and a length of 20, 124 bytes
        // are needed; until then nothing is removed, and the headers are parsed again on the next
        // read.
        if (buffer.size() < headerEnd + 4 + length) return;
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);
        // Stored before the route runs, so a handler that counts requests sees the current one
        // too.
        requests_.push_back(request);
        const Answer answer = Handle(request);
        // Content-Length tells the client where the answer ends, which lets the connection stay
        // open for the next request.
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + StatusText(answer.status) +
                           "\r\nContent-Type: application/json\r\nContent-Length: " +
                           QByteArray::number(answer.body.size()) + "\r\n\r\n" + answer.body;
        connection->write(reply);
    }
}

FakeGameServer::Answer FakeGameServer::Handle(const Request& request) {
    auto route = routes_.find(request.method + ' ' + request.path);
    if (route != routes_.end()) return (*route)(request);
    return DefaultAnswer(request);
}

FakeGameServer::Answer FakeGameServer::DefaultAnswer(const Request& request) {
    using Json = nlohmann::json;
    const QString route = request.method + ' ' + request.path;
    const std::string id = user.value("id", "");
    if (route == "POST /v2/account/authenticate/custom") {
        const Json answer = {{"created", accountCreated},
                             {"token", TokenFor(id, user.value("username", "")).toStdString()},
                             {"refresh_token", "refresh-1"}};
        return {200, QByteArray::fromStdString(answer.dump())};
    }
    if (route == "GET /v2/user") return {200, QByteArray::fromStdString(Json{{"users", {user}}}.dump())};
    if (route == "PUT /v2/account") {
        // Parsing does not throw: a body that is not a JSON object changes nothing and still gets
        // 200. The keys of an object overwrite those in user, so a later GET /v2/user returns
        // them.
        const Json update = Json::parse(request.body.toStdString(), nullptr, false);
        if (update.is_object())
            for (auto& [key, value] : update.items()) user[key] = value;
        return {200, "{}"};
    }
    if (route == "GET /v2/notification")
        return {200, QByteArray::fromStdString(Json{{"notifications", notifications}}.dump())};
    // The list itself is left as it is; tests check deletions through the recorded requests.
    if (route == "DELETE /v2/notification") return {200, "{}"};
    return {404, R"({"error":"not found","message":"no such route","code":5})"};
}

}  // namespace hokm::client::testing
