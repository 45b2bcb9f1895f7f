#pragma once
// A second player: the app itself in its own process, searching at stake 1
// with --autoplay on its own data folders (and again after every game).

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace hokm::e2e {
class ServerProcess;
}

namespace hokm::client {

class OtherPlayer {
public:
    // With a device id, the app signs in with it, so that a test can sign
    // in to the same account.
    OtherPlayer(const e2e::ServerProcess& server, const QString& binary, const QString& deviceId = {});
    ~OtherPlayer();
    OtherPlayer(const OtherPlayer&) = delete;
    OtherPlayer& operator=(const OtherPlayer&) = delete;

    bool Running() const { return process_.state() == QProcess::Running; }

private:
    QTemporaryDir home_;
    QProcess process_;
};

}  // namespace hokm::client
