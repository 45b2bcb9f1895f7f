#pragma once
// The server's resident memory, read from /proc.

#include <optional>

namespace hokm::load {

// The pid of the one running hokm-server whose command line names the port, if any.
std::optional<int> FindServerPid(int port);
// VmRSS of a process in MiB.
std::optional<double> ResidentMiB(int pid);

}  // namespace hokm::load
