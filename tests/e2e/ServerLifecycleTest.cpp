/*
 * Runs the real server binary as a child process to check its start, its shutdown and its refusal
 * of bad input. The first test takes one server from a missing folder to a SIGTERM stop, with an
 * HTTP client and a websocket attached. The second runs the binary to its exit for each flag list
 * and looks at the exit status and the printed text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "ServerProcess.h"
#include "TestClient.h"

namespace hokm::e2e {
namespace {

TEST(ServerLifecycleTest, StartsOnAnEmptyFolderCreatingAPrivateConfigAndTheDatabase) {
    // The constructor has already written a config.json, so the folder has to go for the server to
    // create its own.
    ServerProcess server;
    // A real start on a folder that does not exist yet, stopped by SIGTERM.
    std::filesystem::remove_all(server.DataDir());
    server.Start();
    struct stat info {};
    ASSERT_EQ(stat((server.DataDir() + "/config.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
    EXPECT_TRUE(std::filesystem::exists(server.DataDir() + "/hokm.db"));
    EXPECT_EQ(server.ServerKey().size(), 36u);
    HttpClient http(server.Port());
    EXPECT_EQ(http.Request(boost::beast::http::verb::get, "/healthcheck").status, 200u);
    WsClient socket(server.Port());
    ASSERT_TRUE(socket.Connect(http.Authenticate(server.ServerKey(), "device-1")["token"]));
    socket.Send(R"({"ping":{}})");
    ASSERT_TRUE(socket.ReadUntilKey("pong"));

    // Death by the signal itself would give -15, so 0 means the server handled SIGTERM and exited.
    EXPECT_EQ(server.Stop(), 0);
    EXPECT_FALSE(socket.Read());
    EXPECT_EQ(std::string(socket.CloseReason().reason.c_str()), "server shutting down");
}

TEST(ServerLifecycleTest, BadFlagsAndSettingsStopWithAMessageAndNonZeroStatus) {
    ServerProcess server(nlohmann::json{{"force_ver", "seven"}});
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown flag \"--bogus\""},
        {{"--listen", "127.0.0.1"}, "ADDRESS:PORT"},
        {{"--threads", "lots"}, "--threads needs a number"},
        {{"--listen", "127.0.0.1:0", "--data", server.DataDir()}, "force_ver must be an integer"},
        {{"--listen", "203.0.113.300:0", "--data", "/tmp/hokm-e2e-unused"}, "not an IP address"},
    };
    for (const auto& [args, expected] : cases) {
        std::string output;
        EXPECT_NE(ServerProcess::RunToExit(args, output), 0) << args[0];
        EXPECT_NE(output.find(expected), std::string::npos) << output;
    }
    // The last case names a fixed folder that no ServerProcess destructor removes.
    std::filesystem::remove_all("/tmp/hokm-e2e-unused");
    std::string help;
    EXPECT_EQ(ServerProcess::RunToExit({"--help"}, help), 0);
    EXPECT_NE(help.find("--listen"), std::string::npos);
}

}  // namespace
}  // namespace hokm::e2e
