/*
 * Forks the server binary, learns its port from its output and reaps it again. Spawn() hands back
 * the read end of a pipe, and ReadUntil() drains it up to a marker or the end of output. Start()
 * leaves the child running with its pid and pipe in the object until Wait() clears both, after
 * which the same data folder can be started again. RunToExit() uses the same two helpers without
 * an object.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace hokm::e2e {

namespace {

// Reads the child's output until `marker` appears or it exits or 20 s pass.
std::string ReadUntil(int fd, const std::string& marker) {
    std::string text;
    char buffer[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // The 20 s limit starts afresh with each poll, so it bounds a silence and not the whole
        // wait.
        if (poll(&p, 1, 20000) <= 0) throw std::runtime_error("hokm-server did not start: " + text);
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(n));
        // A read can end in the middle of the port number, so the marker counts once its line is
        // complete.
        if (text.find(marker) != std::string::npos && text.find('\n', text.find(marker)) != std::string::npos)
            return text;
    }
}

// stdout goes to the returned pipe; stderr too, or to `logPath` when given.
pid_t Spawn(const std::vector<std::string>& args, int& outFd, const std::string& logPath = "") {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
        dup2(fds[1], STDOUT_FILENO);
        const int errFd = logPath.empty() ? fds[1] : open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        dup2(errFd, STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv;
        std::string binary = HOKM_SERVER_BINARY;
        argv.push_back(binary.data());
        // execv takes writable char pointers, so argv points into this copy, which must live until
        // the call.
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached when execv fails; _exit skips the exit handlers and stdio buffers inherited from
        // the test process.
        _exit(127);
    }
    // While the parent held this write end, read would not report end of file after the child's
    // exit.
    close(fds[1]);
    outFd = fds[0];
    return pid;
}

}  // namespace

ServerProcess::ServerProcess(const nlohmann::json& settings) {
    char pattern[] = "/tmp/hokm-e2e-XXXXXX";
    dataDir_ = mkdtemp(pattern);
    // Defaults are filled in by top-level key: a caller's "match" object replaces the whole set of
    // quick timings.
    nlohmann::json config = settings;
    // Quick timings so whole matches run in test time.
    if (!config.contains("match"))
        config["match"] = {{"bot_move_min_ms", 1},  {"bot_move_max_ms", 2},        {"hokm_limit_ms", 200},
                           {"turn_limit_ms", 200},  {"ping_interval_ms", 100},     {"matchmaker_interval_ms", 10},
                           {"matchmaker_max_wait_ms", 200}, {"round_end_pause_ms", 1}};
    if (!config.contains("threads")) config["threads"] = 2;
    std::ofstream(dataDir_ + "/config.json") << config.dump(2);
}

ServerProcess::~ServerProcess() {
    if (Running()) Kill();
    std::filesystem::remove_all(dataDir_);
}

void ServerProcess::Start(const std::vector<std::string>& extraArgs) {
    if (Running()) throw std::runtime_error("already running");
    std::vector<std::string> args = {"--listen", "127.0.0.1:0", "--data", dataDir_};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    pid_ = Spawn(args, stdoutFd_, dataDir_ + "/server.log");
    const std::string marker = "listening on 127.0.0.1:";
    const std::string text = ReadUntil(stdoutFd_, marker);
    const auto at = text.find(marker);
    // The output ended without the marker, so the child is reaped, which also makes Running()
    // false again.
    if (at == std::string::npos) {
        Wait();
        throw std::runtime_error("hokm-server did not start: " + text);
    }
    port_ = static_cast<unsigned short>(std::stoi(text.substr(at + marker.size())));
}

int ServerProcess::Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    close(stdoutFd_);
    stdoutFd_ = -1;
    return status;
}

// Needs a running child: with pid_ at -1, kill would address every process the user may signal.
void ServerProcess::Kill() {
    kill(pid_, SIGKILL);
    Wait();
}

int ServerProcess::Stop() {
    kill(pid_, SIGTERM);
    const int status = Wait();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Throws when the file has no server_key; the constructor writes one only if the settings hold it.
std::string ServerProcess::ServerKey() const {
    std::ifstream in(dataDir_ + "/config.json");
    return nlohmann::json::parse(in)["server_key"].get<std::string>();
}

int ServerProcess::RunToExit(const std::vector<std::string>& args, std::string& output) {
    int fd = -1;
    const pid_t pid = Spawn(args, fd);
    // Output is drained before waitpid, since a child blocked on a full pipe would not exit.
    output = ReadUntil(fd, "\x01never\x01");
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace hokm::e2e
