#pragma once
// The client's settings: the game server (host, test host and the switch
// between them, scheme, port, server key), the offline-only switch, the
// build's market and version, and the store pages of the force-update
// button. Read from an INI file ([server], [store]); the server key is never
// built into the program and is not logged.

#include <QString>

namespace hokm::client {

struct ClientSettings {
    // Build settings.
    static constexpr int kBuildVersion = 1;
    static constexpr int kMarket = 0;  // Init::MARKET::Bazaar

    QString serverPort = "127.0.0.1";  // the host, despite the name
    QString testServerPort = "127.0.0.1";
    bool useTestServer = false;
    QString scheme = "http";
    int port = 33080;
    QString serverKey;
    bool isOffline = false;

    int buildVersion = kBuildVersion;
    int market = kMarket;
    QString bazaarPage;  // store page addresses for the force-update button
    QString myketPage;

    // The host the client connects to.
    QString Host() const { return useTestServer ? testServerPort : serverPort; }

    // The file's values over the defaults; a missing file is written with the
    // defaults so that it can be edited. Unreadable values keep their default
    // and are named in *problems.
    static ClientSettings Load(const QString& path, QString* problems = nullptr);
    // client.ini in the user's config folder.
    static QString DefaultPath();

    // "HOST:PORT" (a bracketed IPv6 host allowed); false with the reason.
    static bool ParseServerAddress(const QString& text, QString* host, int* port, QString* error);
    // Points the client at that server (the main host, switch off).
    void UseServer(const QString& host, int port);
};

}  // namespace hokm::client
