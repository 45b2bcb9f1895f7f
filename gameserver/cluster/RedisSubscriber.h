#pragma once
// Listens on Redis pub/sub channels on a thread of its own and hands each message to a
// callback (on that thread). A lost connection is opened again and the channels
// subscribed again; messages published meanwhile are lost, as pub/sub is, and the loss and
// the return are logged.

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gameserver/cluster/RedisAddress.h"

namespace hokm::server {

class RedisSubscriber {
public:
    using Handler = std::function<void(const std::string& channel, const std::string& message)>;

    // Returns once subscribed, so that nothing published after it is missed; throws when Redis
    // cannot be reached.
    RedisSubscriber(RedisAddress address, std::vector<std::string> channels, Handler handler);
    ~RedisSubscriber();
    RedisSubscriber(const RedisSubscriber&) = delete;
    RedisSubscriber& operator=(const RedisSubscriber&) = delete;

private:
    void Run(void* context);

    RedisAddress address_;
    std::vector<std::string> channels_;
    Handler handler_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace hokm::server
