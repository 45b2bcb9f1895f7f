/*
 * Turns a Redis URL into host, port and password, keeping the struct's defaults for parts left
 * out.
 */
#include "gameserver/cluster/RedisAddress.h"

#include <stdexcept>

namespace hokm::server {

RedisAddress RedisAddress::Parse(const std::string& url) {
    const std::string scheme = "redis://";
    if (url.rfind(scheme, 0) != 0) throw std::invalid_argument("a Redis address begins with redis://");
    // After the scheme, ":pw@db:7000/2" loses "/2", splits at '@' and gives password pw, host db
    // and port 7000.
    std::string rest = url.substr(scheme.size());
    if (const auto slash = rest.find('/'); slash != std::string::npos) rest.resize(slash);
    RedisAddress address;
    // The last '@' divides, so a password may contain one; a user name before the first colon is
    // dropped.
    if (const auto at = rest.rfind('@'); at != std::string::npos) {
        std::string credentials = rest.substr(0, at);
        const auto colon = credentials.find(':');
        address.password = colon == std::string::npos ? credentials : credentials.substr(colon + 1);
        rest = rest.substr(at + 1);
    }
    const auto colon = rest.rfind(':');
    if (colon != std::string::npos) {
        const std::string port = rest.substr(colon + 1);
        // At most five digits pass, so std::stoi cannot overflow before the range check.
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(port) < 1 || std::stoi(port) > 65535)
            throw std::invalid_argument("the Redis port must be a number from 1 to 65535");
        address.port = std::stoi(port);
        rest.resize(colon);
    }
    if (!rest.empty()) address.host = rest;
    return address;
}

}  // namespace hokm::server
