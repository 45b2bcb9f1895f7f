#pragma once
// A Redis connection for commands. Every command goes as an argument vector, so no value
// is ever parsed as part of a command. A lost connection is opened again on the next
// command; a command that fails throws RedisError. Thread-safe: calls take turns.

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameserver/cluster/RedisAddress.h"
#include "gameserver/cluster/RedisReply.h"

struct redisContext;

namespace hokm::server {

class RedisError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RedisConnection {
public:
    explicit RedisConnection(RedisAddress address);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    RedisReply Command(const std::vector<std::string>& args);
    // Several commands in one round trip; their replies in order.
    std::vector<RedisReply> Pipeline(const std::vector<std::vector<std::string>>& commands);

    // Opens a fresh connection (or throws); the subscriber uses its own.
    static redisContext* Open(const RedisAddress& address);

private:
    void Reset();

    RedisAddress address_;
    std::mutex mutex_;
    redisContext* context_ = nullptr;
};

}  // namespace hokm::server
