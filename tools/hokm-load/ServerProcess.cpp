/*
 * Finds the server among the numeric directories of /proc and reads its memory and CPU figures
 * from the text files there. A process that is gone reads as an empty file, so the figures come
 * back as nullopt instead of an error.
 */
#include "tools/hokm-load/ServerProcess.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hokm::load {

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::optional<int> FindServerPid(int port) {
    std::vector<int> servers;
    std::vector<int> onPort;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string comm = ReadFile(entry.path() / "comm");
        // The kernel ends comm with a newline, so the comparison includes it.
        if (comm != "hokm-server\n") continue;
        int pid = std::atoi(name.c_str());
        servers.push_back(pid);
        std::string cmdline = ReadFile(entry.path() / "cmdline");
        if (cmdline.find(":" + std::to_string(port)) != std::string::npos) onPort.push_back(pid);
    }
    // A single match on the port wins; failing that, a lone server is taken whatever its command
    // line says. With several candidates left, no pid is guessed.
    if (onPort.size() == 1) return onPort.front();
    if (servers.size() == 1) return servers.front();
    return std::nullopt;
}

std::optional<double> ResidentMiB(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // The value is in kB: a line with 20480 gives 20 MiB.
            std::istringstream fields(line.substr(6));
            double kib = 0;
            fields >> kib;
            return kib / 1024.0;
        }
    }
    return std::nullopt;
}

std::optional<double> CpuSeconds(int pid) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    // Searching from the end also copes with a name that itself contains a parenthesis.
    const auto close = stat.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    double ticks = 0;
    // Fields 3..15 follow the name; utime and stime are 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14) ticks += std::stod(field);
    }
    // Ticks become seconds: 250 user and 50 system ticks at 100 per second are 3 s.
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

}  // namespace hokm::load
