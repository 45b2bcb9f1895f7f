/*
 * Gives test code one lazily built handle on a PostgreSQL and Redis pair. The constructor adopts
 * the folder named in the environment, or makes one and has the cluster script fill it, then reads
 * the addresses from services.env there. Callers then ask for fresh names and databases, kept
 * apart by process id and a counter.
 */
#include "tests/services/TestServices.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

#include "gameserver/store/PgConnection.h"

namespace hokm::testing {

namespace {

std::map<std::string, std::string> ReadEnvFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("no services file " + path);
    std::map<std::string, std::string> values;
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        // Splitting at the first '=' keeps later ones in the value; lines without one are skipped.
        if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

std::string ClusterScript() { return std::string(HOKM_SOURCE_DIR) + "/scripts/cluster"; }

std::mutex mutex;

}  // namespace

TestServices& TestServices::Get() {
    static TestServices services;
    return services;
}

TestServices::TestServices() {
    if (const char* folder = std::getenv("HOKM_TEST_SERVICES"); folder && *folder) {
        folder_ = folder;
    } else {
        // mkdtemp writes the chosen name over the X's, so it needs a writable array, not a
        // literal.
        char pattern[] = "/tmp/hokm-services-XXXXXX";
        folder_ = mkdtemp(pattern);
        owned_ = true;
        const std::string command = ClusterScript() + " services " + folder_ + " >/dev/null";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot start PostgreSQL and Redis");
    }
    auto values = ReadEnvFile(folder_ + "/services.env");
    adminUrl_ = values["PG_URL"];
    redisUrl_ = values["REDIS_URL"];
    password_ = values["PG_PASSWORD"];
    if (adminUrl_.empty() || redisUrl_.empty()) throw std::runtime_error("services file lacks an address");
}

TestServices::~TestServices() {
    if (!owned_) return;
    const std::string command = ClusterScript() + " stop " + folder_ + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
}

std::string TestServices::FreshClusterName() {
    std::lock_guard lock(mutex);
    return "t" + std::to_string(getpid()) + "x" + std::to_string(++next_);
}

std::string TestServices::WithoutPassword(const std::string& url) {
    const auto at = url.find('@');
    const auto colon = url.rfind(':', at);
    const auto scheme = url.find("://");
    if (at == std::string::npos || colon == std::string::npos || colon < scheme + 3) return url;
    return url.substr(0, colon) + url.substr(at);
}

std::string TestServices::FreshPostgresUrl() {
    // Lower case matters: PostgreSQL folds unquoted identifiers, while the name in the address is
    // taken as written.
    const std::string name = "hokm_" + FreshClusterName();
    {
        server::PgConnection admin(adminUrl_);
        admin.Exec("CREATE DATABASE " + name);  // the name is ours: letters and digits only
    }
    const auto slash = adminUrl_.rfind('/');
    return adminUrl_.substr(0, slash + 1) + name;
}

}  // namespace hokm::testing
