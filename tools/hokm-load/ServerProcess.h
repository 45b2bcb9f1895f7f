#pragma once
// The server's resident memory and CPU time, read from /proc.

#include <optional>

namespace hokm::load {

// The pid of the one running hokm-server whose command line names the port, if any.
std::optional<int> FindServerPid(int port);
// VmRSS of a process in MiB.
std::optional<double> ResidentMiB(int pid);
// CPU time (user and system) a process has used, in seconds.
std::optional<double> CpuSeconds(int pid);

}  // namespace hokm::load
