#pragma once
// A real hokm-server child process on 127.0.0.1:0 with its own data folder.

#include <sys/types.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hokm::e2e {

// The default stake table with stake 1 lasting `rounds` rounds (quicker matches in tests).
inline nlohmann::json StakeOneRounds(int rounds) {
    return nlohmann::json::array({{{"round", rounds}}, nlohmann::json::object(), nlohmann::json::object(),
                                  nlohmann::json::object()});
}

class ServerProcess {
public:
    // Settings written to config.json before the first start (e.g. short timings).
    explicit ServerProcess(const nlohmann::json& settings = nlohmann::json::object());
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts the binary on the data folder and waits for its "listening on" line;
    // extra flags follow the listen and data flags (e.g. --test-clock MS).
    void Start(const std::vector<std::string>& extraArgs = {});
    void Kill();          // SIGKILL, as a crash
    int Stop();           // SIGTERM; returns the exit status
    bool Running() const { return pid_ > 0; }

    unsigned short Port() const { return port_; }
    const std::string& DataDir() const { return dataDir_; }
    std::string ServerKey() const;

    // Runs the binary with these flags to completion; returns exit status and output.
    static int RunToExit(const std::vector<std::string>& args, std::string& output);

private:
    int Wait();

    std::string dataDir_;
    pid_t pid_ = -1;
    int stdoutFd_ = -1;
    unsigned short port_ = 0;
};

}  // namespace hokm::e2e
