// The client's settings file and the command-line server address.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "client/server/ClientSettings.h"

namespace hokm::client {
namespace {

// Load creates the file when it is absent and does not count that as a problem, so the problems
// text has to stay empty.
TEST(ClientSettingsTest, AMissingFileIsWrittenWithTheDefaults) {
    QTemporaryDir dir;
    const QString path = dir.filePath("client.ini");
    QString problems;
    const ClientSettings s = ClientSettings::Load(path, &problems);
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(s.Host(), "127.0.0.1");
    EXPECT_EQ(s.port, 33080);
    EXPECT_TRUE(s.serverKey.isEmpty()) << "no key is built in";
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0)
        << "the key's file is the owner's alone";
    // A separate QSettings reads the file back from disk, which tests what was written and not
    // just what Load returned.
    QSettings written(path, QSettings::IniFormat);
    EXPECT_EQ(written.value("server/port").toInt(), 33080);
    // contains() is used because the default key is empty: reading its value would look the same
    // with the entry absent.
    EXPECT_TRUE(written.contains("server/serverKey"));
}

TEST(ClientSettingsTest, TheFilesValuesAreReadAndBadOnesKeepTheirDefault) {
    QTemporaryDir dir;
    const QString path = dir.filePath("client.ini");
    {
        // QSettings writes its changes out when it is destroyed, so this block has to close before
        // Load opens the same path.
        QSettings file(path, QSettings::IniFormat);
        // Despite its name, serverPort holds a host; the number is in server/port.
        file.setValue("server/serverPort", "play.example.net");
        file.setValue("server/testServerPort", "test.example.net");
        file.setValue("server/useTestServer", "true");
        file.setValue("server/port", "4000");
        file.setValue("server/serverKey", " K3Y ");
        file.setValue("store/myketPage", "https://myket.example/app");
    }
    ClientSettings s = ClientSettings::Load(path);
    EXPECT_EQ(s.Host(), "test.example.net") << "the switch picks the test host";
    EXPECT_EQ(s.port, 4000);
    EXPECT_EQ(s.serverKey, "K3Y");
    EXPECT_EQ(s.myketPage, "https://myket.example/app");
    // useTestServer is still true here, so this also shows that the given address wins over the
    // test host.
    s.UseServer("10.0.0.2", 5000);
    EXPECT_EQ(s.Host(), "10.0.0.2");
    EXPECT_EQ(s.port, 5000);

    {
        // The entries not set again keep their values from the first block; just these three turn
        // bad.
        QSettings file(path, QSettings::IniFormat);
        file.setValue("server/serverPort", "bad host/../x");
        file.setValue("server/useTestServer", "maybe");
        file.setValue("server/port", "99999");
    }
    QString problems;
    const ClientSettings bad = ClientSettings::Load(path, &problems);
    EXPECT_EQ(bad.serverPort, "127.0.0.1");
    EXPECT_FALSE(bad.useTestServer);
    EXPECT_EQ(bad.port, 33080);
    // The search is case-sensitive, so "port" is not satisfied by a mention of serverPort.
    for (const char* named : {"serverPort", "useTestServer", "port"}) EXPECT_TRUE(problems.contains(named)) << named;
}

TEST(ClientSettingsTest, TheServerAddressIsHostColonPort) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        int port;
    };
    // Ports 0 and 65536 lie just outside the accepted range. In the bracketed case the brackets
    // are stripped and the colons inside them do not split host from port.
    const Case cases[] = {
        {"127.0.0.1:33080", true, "127.0.0.1", 33080}, {"play.example.net:1", true, "play.example.net", 1},
        {"[::1]:4000", true, "::1", 4000},           {"localhost", false, "", 0},
        {"localhost:0", false, "", 0},               {"localhost:65536", false, "", 0},
        {":80", false, "", 0},                       {"bad host:80", false, "", 0},
        {"host:80x", false, "", 0},
    };
    for (const Case& c : cases) {
        QString host, error;
        int port = 0;
        EXPECT_EQ(ClientSettings::ParseServerAddress(c.text, &host, &port, &error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(host, c.host);
            EXPECT_EQ(port, c.port);
        } else {
            EXPECT_FALSE(error.isEmpty()) << c.text;
        }
    }
}

}  // namespace
}  // namespace hokm::client
