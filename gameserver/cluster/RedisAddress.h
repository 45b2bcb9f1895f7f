#pragma once
// A redis://[:PASSWORD@]HOST:PORT address.

#include <string>

namespace hokm::server {

struct RedisAddress {
    std::string host = "127.0.0.1";
    int port = 6379;
    std::string password;  // a secret: never shown

    // Throws std::invalid_argument naming what is wrong (never the password).
    static RedisAddress Parse(const std::string& url);
    std::string Shown() const { return host + ":" + std::to_string(port); }
};

}  // namespace hokm::server
