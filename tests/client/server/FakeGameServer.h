#pragma once
// A scripted stand-in for the game server, for what a real one never sends:
// malformed or hostile answers and events, failures on cue, stored
// notifications. It speaks just enough HTTP/1.1 and WebSocket (one port, as
// the real server) and records every request and socket message.

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

namespace hokm::client::testing {

class FakeGameServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QString method;
        QString path;
        QString query;
        QByteArray body;
        QByteArray authorization;
    };
    struct Answer {
        int status = 200;
        QByteArray body = "{}";
    };
    using Route = std::function<Answer(const Request&)>;

    FakeGameServer();
    ~FakeGameServer() override;

    quint16 port() const { return http_.serverPort(); }

    // Replaces the answer of "METHOD /path" (procedures: "POST /v2/rpc/ID").
    void SetRoute(const QString& route, Route answer) { routes_[route] = std::move(answer); }
    // A procedure's answer payload text.
    void SetProcedure(const QString& id, const QString& payload);
    int Count(const QString& route) const;
    std::vector<Request> RequestsTo(const QString& route) const;

    // The account the default routes serve.
    bool accountCreated = false;
    nlohmann::json user;
    nlohmann::json notifications = nlohmann::json::array();
    // False: socket upgrades are accepted on TCP but never answered.
    bool answerHandshakes = true;

    // The connected realtime socket, if any.
    QWebSocket* socket() const { return socket_; }
    void SendText(const QString& text);
    void SendEnvelope(const nlohmann::json& envelope) { SendText(QString::fromStdString(envelope.dump())); }
    QStringList received;  // text frames from the client
    // Answers a text frame from the client (the frame as JSON); a null
    // answer sends nothing.
    std::function<nlohmann::json(const nlohmann::json& frame)> answerFrame;
    int socketsOpened = 0;
    int closeCode = -1;  // of the last socket the client closed

    // A signed-looking session token for the account.
    static QByteArray TokenFor(const std::string& userId, const std::string& username);

private:
    void OnConnection();
    void OnBytes(QTcpSocket* connection);
    Answer Handle(const Request& request);
    Answer DefaultAnswer(const Request& request);

    QTcpServer http_;
    QWebSocketServer ws_;
    QMap<QString, Route> routes_;
    std::vector<Request> requests_;
    QMap<QTcpSocket*, QByteArray> pending_;
    QWebSocket* socket_ = nullptr;
};

}  // namespace hokm::client::testing
