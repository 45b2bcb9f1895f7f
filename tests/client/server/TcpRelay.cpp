/*
 * Forwards bytes both ways between a client and a server on the loopback interface, one pair of
 * sockets per connection. A new client socket gets an upstream socket of its own, and what the
 * client sends before that one is connected is buffered and written first. When either side
 * disconnects, Close ends both; CutAll does the same for the whole list.
 */
#include "TcpRelay.h"

#include <QHostAddress>

namespace hokm::client::testing {

TcpRelay::TcpRelay(quint16 targetPort) : target_(targetPort) {
    // Port 0 lets the system pick a free port, which port() then reports.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, &TcpRelay::OnNewConnection);
}

TcpRelay::~TcpRelay() { CutAll(); }

void TcpRelay::OnNewConnection() {
    while (QTcpSocket* client = server_.nextPendingConnection()) {
        if (refusing_) {
            client->abort();
            client->deleteLater();
            continue;
        }
        ++accepted_;
        auto link = std::make_unique<Link>();
        Link* l = link.get();
        l->client = client;
        l->upstream = new QTcpSocket(this);
        connect(client, &QTcpSocket::readyRead, this, [l] {
            if (l->upstream->state() == QAbstractSocket::ConnectedState) {
                l->upstream->write(l->client->readAll());
            } else {
                l->early += l->client->readAll();
            }
        });
        connect(l->upstream, &QTcpSocket::connected, this, [l] {
            l->upstream->write(l->early);
            l->early.clear();
        });
        connect(l->upstream, &QTcpSocket::readyRead, this, [l] { l->client->write(l->upstream->readAll()); });
        connect(client, &QTcpSocket::disconnected, this, [this, l] { Close(l); });
        connect(l->upstream, &QTcpSocket::disconnected, this, [this, l] { Close(l); });
        l->upstream->connectToHost(QHostAddress::LocalHost, target_);
        links_.push_back(std::move(link));
    }
}

void TcpRelay::Close(Link* link) {
    for (auto it = links_.begin(); it != links_.end(); ++it) {
        if (it->get() != link) continue;
        // Taken out of the list before the sockets are touched, so the pair stays alive until the
        // loop below ends.
        std::unique_ptr<Link> owned = std::move(*it);
        links_.erase(it);
        for (QTcpSocket* s : {owned->client, owned->upstream}) {
            // Disconnected first, because abort() can emit disconnected and would call Close
            // again. deleteLater is needed as this may run inside a signal of the same socket.
            s->disconnect(this);
            s->abort();
            s->deleteLater();
        }
        return;
    }
}

void TcpRelay::CutAll() {
    while (!links_.empty()) Close(links_.back().get());
}

}  // namespace hokm::client::testing
