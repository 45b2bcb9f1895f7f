#pragma once
// A loopback TCP relay in front of a server, so a test can cut the client's
// connections (as a network drop would) and refuse new ones for a while.

#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <vector>

namespace hokm::client::testing {

class TcpRelay : public QObject {
    Q_OBJECT
public:
    explicit TcpRelay(quint16 targetPort);
    ~TcpRelay() override;

    quint16 port() const { return server_.serverPort(); }
    // Drops every relayed connection at once.
    void CutAll();
    // While refusing, new connections are closed as soon as they arrive.
    void SetRefusing(bool refusing) { refusing_ = refusing; }
    int accepted() const { return accepted_; }

private:
    struct Link {
        QTcpSocket* client = nullptr;
        QTcpSocket* upstream = nullptr;
        QByteArray early;  // from the client before the upstream connected
    };
    void OnNewConnection();
    void Close(Link* link);

    quint16 target_;
    QTcpServer server_;
    std::vector<std::unique_ptr<Link>> links_;
    bool refusing_ = false;
    int accepted_ = 0;
};

}  // namespace hokm::client::testing
