#pragma once
// The client's settings: the game server (host, test host and the switch
// between them, scheme, port, server key), the offline-only switch, the
// build's market and version, and the store pages of the force-update
// button. Read from an INI file ([server], [store]); the server key is never
// built into the program and is not logged.

#include <QString>
#include <utility>
#include <vector>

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

    // The server's phone code-check procedure.
    QString codeCheckProcedure = "verify_code";
    // Pages the menu opens ([links]): support, the game's social-media page,
    // the social site a player's handle is appended to, and the download
    // link of a referral invitation.
    QString supportPage = "https://hokm.game/support";
    QString socialPage = "https://instagram.com/hokm.game";
    QString socialSiteBase = "https://instagram.com/";
    QString appDownloadURL = "https://hokm.game/download";
    // The rewarded-video network's app and placement identifiers ([ads]).
    QString adAppId = "5b0f3c1e-8d4a-4f6b-9a27-3c9e1d2f7a40";
    QString adPlacementId = "e2a7c4d9-1b3f-4e8a-b6d5-0f9c2a7e1b83";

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

private:
    // The plain text settings by their key in the file.
    std::vector<std::pair<QString, QString*>> TextSettings();
};

}  // namespace hokm::client
