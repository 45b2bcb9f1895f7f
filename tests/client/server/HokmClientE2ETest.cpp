// The client against a real hokm-server on a free loopback port with a fresh
// data folder, on the manual game clock.
#include <gtest/gtest.h>

#include <map>

#include "ClientHarness.h"
#include "ServerProcess.h"
#include "client/account/UserProfile.h"
#include "client/account/WalletState.h"
#include "client/server/RandomHelper.h"

namespace hokm::client {
namespace {

using testing::ClientHarness;
using testing::HarnessOptions;
using testing::LogRecorder;

HarnessOptions For(const e2e::ServerProcess& server, std::string deviceId = "device-e2e") {
    HarnessOptions options;
    options.port = server.Port();
    options.serverKey = QString::fromStdString(server.ServerKey());
    options.deviceId = std::move(deviceId);
    return options;
}

bool StartedToMenu(ClientHarness& h) {
    h.client().StartUp();
    return h.RunUntil([&] { return h.init().startupResult() == Init::Menu; }, 10);
}

TEST(HokmClientE2ETest, FirstStartCreatesTheAccountAndItsProfileASecondStartReusesIt) {
    e2e::ServerProcess server;
    server.Start();
    auto prefs = std::make_unique<MemoryPrefs>();
    prefs->SetString("MuteMusic", "1");  // from an install without a device id
    std::string firstUser;
    std::map<std::string, std::string> kept;
    {
        ClientHarness h(For(server), std::move(prefs));
        ASSERT_TRUE(StartedToMenu(h));
        EXPECT_EQ(h.scenesLoaded, QStringList{"Menu"});
        EXPECT_EQ(h.prefs().GetString("UID", ""), "device-e2e");
        EXPECT_FALSE(h.prefs().HasKey("MuteMusic")) << "a first run clears the store";

        UserProfile& profile = *h.client().myProfile();
        firstUser = h.client().MyUserID().toStdString();
        EXPECT_EQ(profile.userId().toStdString(), firstUser);
        const QStringList record = profile.avatarUrl().split('|');
        ASSERT_EQ(record.size(), 7) << profile.avatarUrl().toStdString();
        EXPECT_TRUE(record[0] == "0" || record[0] == "1");
        EXPECT_EQ(record.mid(1), (QStringList{"@", "1", "0", "0", "0", "0-0-0-0-0-0-0-0-0-0"}));
        EXPECT_EQ(profile.timezone(), "0|x");
        EXPECT_EQ(profile.username().size(), 8);
        for (QChar c : profile.username())
            EXPECT_NE(RandomHelper::Chars.find(static_cast<char>(c.unicode())), std::string_view::npos);
        EXPECT_TRUE(profile.displayName().startsWith("کاربر"));

        EXPECT_EQ(h.init().loadingTxt(), "100%");
        EXPECT_DOUBLE_EQ(h.init().loadingValue(), 1.0);
        EXPECT_EQ(h.init().tableConfigs(), Init::kDefaultTableConfigs) << "the server's default stakes";
        EXPECT_TRUE(h.client().configs().online);
        EXPECT_TRUE(h.client().socketConnected());
        EXPECT_GT(h.client().serverTicks(), 0) << "the clock has ticked during the start-up's waits";
        h.prefs().SetString("MuteMusic", "1");
        for (const char* key : {"UID", "MuteMusic"}) kept[key] = h.prefs().GetString(key, "");
    }
    // The same store again: the device id and the account are reused.
    auto again = std::make_unique<MemoryPrefs>();
    for (const auto& [key, value] : kept) again->SetString(key, value);
    ClientHarness h(For(server, "another-device-id"), std::move(again));
    ASSERT_TRUE(StartedToMenu(h));
    EXPECT_EQ(h.client().MyUserID().toStdString(), firstUser);
    EXPECT_FALSE(h.client().session()->created());
    EXPECT_EQ(h.prefs().GetString("UID", ""), "device-e2e");
    EXPECT_EQ(h.prefs().GetString("MuteMusic", ""), "1") << "a known device keeps its preferences";
}

}  // namespace
}  // namespace hokm::client
