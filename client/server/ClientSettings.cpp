/*
 * Loads the client's settings from an INI file, with the member defaults standing in for absent
 * entries. A first run writes those defaults out; later runs check the hosts, the port and the
 * test flag, keep the default for a bad value and describe it in problems, so Load still returns
 * usable settings. TextSettings ties the free-text keys to their members, which lets reading and
 * writing share one table. ParseServerAddress and UseServer handle a server given as text instead.
 */
#include "client/server/ClientSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSettings>
#include <QStandardPaths>

namespace hokm::client {
namespace {

constexpr int kMaxPort = 65535;

// Messages are joined with a semicolon, so one string can carry several. A null pointer means the
// caller wants none.
void Complain(QString* problems, const QString& what) {
    if (!problems) return;
    if (!problems->isEmpty()) *problems += "; ";
    *problems += what;
}

// Accepts an address that QHostAddress can read, IPv6 included, or a name of ASCII letters,
// digits, hyphens and dots. The test against 128 is needed because isLetterOrNumber also accepts
// letters of other scripts.
bool ValidHost(const QString& host) {
    if (host.isEmpty() || host.size() > 253) return false;
    if (!QHostAddress(host).isNull()) return true;
    for (QChar c : host) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != '-' && c != '.') return false;
    }
    return true;
}

// Changes out only for a valid value, so an absent or bad entry leaves the default in place.
void ReadHost(QSettings& file, const char* key, QString& out, QString* problems) {
    if (!file.contains(key)) return;
    const QString value = file.value(key).toString().trimmed();
    if (ValidHost(value)) {
        out = value;
    } else {
        Complain(problems, QStringLiteral("%1 is not a host name or address").arg(key));
    }
}

// The file holds the server key: only its owner may read it.
void MakePrivate(const QString& path, QString* problems) {
    // Mode 0644 has read bits for group and others, so the file is cut to 0600; one already at
    // 0600 is left untouched.
    constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                 QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (!(QFile::permissions(path) & kOthers)) return;
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        Complain(problems, "the settings file could not be made private");
}

}  // namespace

QString ClientSettings::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/client.ini";
}

ClientSettings ClientSettings::Load(const QString& path, QString* problems) {
    ClientSettings s;
    // Must be asked before anything is written, because sync creates the file and a first run
    // would look like a later one.
    const bool existed = QFileInfo::exists(path);
    QSettings file(path, QSettings::IniFormat);
    if (!existed) {
        file.setValue("server/serverPort", s.serverPort);
        file.setValue("server/testServerPort", s.testServerPort);
        file.setValue("server/useTestServer", s.useTestServer);
        file.setValue("server/port", s.port);
        file.setValue("server/serverKey", s.serverKey);
        file.setValue("store/bazaarPage", s.bazaarPage);
        file.setValue("store/myketPage", s.myketPage);
        for (const auto& [key, value] : s.TextSettings()) file.setValue(key, *value);
        // The file has to be on disk before its permissions can be changed, so sync comes before
        // MakePrivate.
        file.sync();
        MakePrivate(path, problems);
        return s;
    }
    // Repeated on each load, so a file whose permissions were widened in the meantime is narrowed
    // again.
    MakePrivate(path, problems);
    ReadHost(file, "server/serverPort", s.serverPort, problems);
    ReadHost(file, "server/testServerPort", s.testServerPort, problems);
    if (file.contains("server/useTestServer")) {
        const QString value = file.value("server/useTestServer").toString();
        // The match is exact: TRUE or 1 is reported and the default stays.
        if (value == "true" || value == "false") {
            s.useTestServer = value == "true";
        } else {
            Complain(problems, "server/useTestServer must be true or false");
        }
    }
    if (file.contains("server/port")) {
        bool ok = false;
        const int port = file.value("server/port").toString().toInt(&ok);
        // Text that is no number clears ok, and 0 or 70000 falls outside the range; each is
        // reported and the default port stays.
        if (ok && port > 0 && port <= kMaxPort) {
            s.port = port;
        } else {
            Complain(problems, "server/port must be a port number");
        }
    }
    s.serverKey = file.value("server/serverKey", s.serverKey).toString().trimmed();
    s.bazaarPage = file.value("store/bazaarPage", s.bazaarPage).toString().trimmed();
    s.myketPage = file.value("store/myketPage", s.myketPage).toString().trimmed();
    // The member's current value is the fallback, so an absent key keeps its default.
    for (const auto& [key, value] : s.TextSettings()) *value = file.value(key, *value).toString().trimmed();
    return s;
}

// host and port are written together, after both have passed; on failure only error is set. None
// of the three pointers is tested, so all must be valid.
bool ClientSettings::ParseServerAddress(const QString& text, QString* host, int* port, QString* error) {
    // The last colon is the divider, since an IPv6 address has colons of its own: [::1]:8080
    // splits into [::1] and 8080. A result of -1 means no colon, and 0 means an empty host.
    const int colon = text.lastIndexOf(':');
    if (colon <= 0) {
        *error = QStringLiteral("--server must be HOST:PORT, not '%1'").arg(text);
        return false;
    }
    QString name = text.left(colon);
    // ValidHost does not accept brackets, so [::1] is reduced to ::1 first.
    if (name.startsWith('[') && name.endsWith(']')) name = name.mid(1, name.size() - 2);
    bool ok = false;
    const int number = text.mid(colon + 1).toInt(&ok);
    if (!ok || number <= 0 || number > kMaxPort) {
        *error = QStringLiteral("--server needs a port from 1 to 65535, not '%1'").arg(text.mid(colon + 1));
        return false;
    }
    if (!ValidHost(name)) {
        *error = QStringLiteral("--server: '%1' is not a host name or address").arg(name);
        return false;
    }
    *host = name;
    *port = number;
    return true;
}

// The pointers lead into this object, so the list must not outlive it, and a copy of the settings
// needs a list of its own.
std::vector<std::pair<QString, QString*>> ClientSettings::TextSettings() {
    return {{"server/codeCheckProcedure", &codeCheckProcedure}, {"links/supportPage", &supportPage},
            {"links/socialPage", &socialPage},   {"links/socialSiteBase", &socialSiteBase},
            {"links/appDownloadURL", &appDownloadURL}, {"ads/appId", &adAppId},
            {"ads/placementId", &adPlacementId}};
}

// Changes this object only, not the file. serverPort takes the host, while port takes the number.
void ClientSettings::UseServer(const QString& host, int port) {
    serverPort = host;
    useTestServer = false;
    this->port = port;
}

}  // namespace hokm::client
