/*
 * Runs a second copy of the app as a child process with its own home folder, playing online by
 * itself against the test's server for as long as the object lives.
 */
#include "OtherPlayer.h"

#include <QProcessEnvironment>
#include <QSettings>

#include "../../e2e/ServerProcess.h"
#include "client/server/HokmClient.h"

namespace hokm::client {

OtherPlayer::OtherPlayer(const e2e::ServerProcess& server, const QString& binary, const QString& deviceId) {
    const QString config = home_.path() + "/config";
    if (!deviceId.isEmpty()) {
        // Where the app keeps its preferences (organisation and application "hokm").
        QSettings prefs(config + "/hokm/hokm/prefs.ini", QSettings::IniFormat);
        prefs.setValue(HokmClient::kUidKey, deviceId);
        // The id must be on disk before the child starts, since another process reads it.
        prefs.sync();
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home_.path());
    // Must be the folder prefs.ini was written under, or the child would miss the preset id.
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("XDG_DATA_HOME", home_.path() + "/data");
    env.insert("XDG_CACHE_HOME", home_.path() + "/cache");
    env.insert("HOKM_SERVER_KEY", QString::fromStdString(server.ServerKey()));
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(binary, {"--server", QStringLiteral("127.0.0.1:%1").arg(server.Port()), "--play-online", "1",
                            "--autoplay"});
}

OtherPlayer::~OtherPlayer() {
    // Killed outright, with no chance to shut down in order; the wait for its exit is capped at
    // five seconds.
    process_.kill();
    process_.waitForFinished(5000);
}

}  // namespace hokm::client
