// hokm-server: the game server. See docs/protocol.md for what it serves.
#include <sys/resource.h>

#include <boost/asio/signal_set.hpp>
#include <csignal>
#include <iostream>

#include "gameserver/config/CommandLine.h"
#include "gameserver/config/ConfigFile.h"
#include "gameserver/net/ServerApp.h"
#include "platform/Log.h"

namespace {

// Every player holds a socket: allow as many descriptors as the system lets us.
void RaiseDescriptorLimit() {
    // Raises the soft limit to the hard one, which needs no privilege. On failure the old limit
    // stays and the start goes on.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace hokm::server;
    CommandLine line;
    ServerConfig config;
    try {
        line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
        if (line.help) {
            std::cout << CommandLine::Usage();
            return 0;
        }
        // Settings are loaded before the app exists, so a ConfigError ends with status 2 and the
        // usage text, a failure of the app itself with status 1.
        config = line.Load();
    } catch (const ConfigError& e) {
        std::cerr << "hokm-server: " << e.what() << "\n" << CommandLine::Usage();
        return 2;
    }
    RaiseDescriptorLimit();
    try {
        ServerApp app(config);
        boost::asio::signal_set signals(app.Io(), SIGINT, SIGTERM);
        // The handler runs on the app's io_context. An error code means the wait was cancelled,
        // not that a signal came, so nothing is stopped then.
        signals.async_wait([&app](const boost::system::error_code& ec, int) {
            if (!ec) app.Stop();
        });
        // std::endl flushes, so a process reading the output through a pipe sees this line while
        // Run is still busy.
        std::cout << "listening on " << config.listenAddress << ":" << app.Port() << std::endl;
        app.Run();
        std::cout << "stopped" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "hokm-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
