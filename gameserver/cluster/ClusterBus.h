#pragma once
// This node's place in the cluster: its id, Redis (keys under the cluster's name), the
// node's own pub/sub channel for messages other nodes address to it, the channel every node
// hears, and the heartbeat
// that tells live nodes from gone ones. Every node forgets what it knew of a gone node;
// exactly one survivor reaps it (a Redis lock with an expiry picks it; a reaper that dies
// midway leaves the lock to expire and another survivor to finish). The reaping runs on a
// thread of its own and the heartbeat on a Redis connection of its own: a survivor ending
// a gone node's many matches keeps beating, and is not taken for gone in turn. Messages to
// other nodes leave from one sender thread, in order, as many as are waiting in one round
// trip: the threads that publish never wait for Redis.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "gameserver/cluster/RedisConnection.h"
#include "gameserver/cluster/RedisSubscriber.h"
#include "gameserver/config/ServerConfig.h"

namespace hokm::server {

class ClusterBus {
public:
    // A message's fields; the last one may hold anything, newlines included.
    using Fields = std::vector<std::string>;
    using Handler = std::function<void(const Fields&)>;
    using NodeHook = std::function<void(const std::string& node)>;

    ClusterBus(const ClusterSettings& settings, std::string id);
    ~ClusterBus();
    ClusterBus(const ClusterBus&) = delete;
    ClusterBus& operator=(const ClusterBus&) = delete;

    const std::string& Id() const { return id_; }
    std::string Key(std::string_view suffix) const;
    RedisConnection& Redis();

    // Registration, before Start.
    void On(char type, std::size_t fieldCount, Handler handler);
    void OnNodeGone(NodeHook forget);  // on every node
    void OnReap(NodeHook reap);        // on the one survivor that cleans up

    // Marks this node live, reaps nodes already gone, subscribes and starts the heartbeat.
    void Start();
    // Leaves the cluster at once: this node reaps itself (its matches end now, not after the
    // timeout) and stops.
    void Stop();

    // Queues a message to another node; a message to a gone node is lost.
    void Publish(const std::string& node, char type, const Fields& fields);
    // Queues a message to every node listening, this one included; its first field is this
    // node's id, so that handlers can tell their own.
    void Broadcast(char type, const Fields& fields);
    bool IsLive(const std::string& node);
    // The nodes live at the last heartbeat, this one included.
    std::size_t LiveNodes() const;
    static std::int64_t WallMs();

private:
    void Beat();
    void ReapQueued();
    void Queue(const std::string& channel, char type, const Fields& fields);
    void SendQueued();
    void Receive(const std::string& message);
    void Reap(const std::string& node);

    ClusterSettings settings_;
    std::string id_;
    RedisAddress address_;
    std::vector<std::unique_ptr<RedisConnection>> redis_;
    std::atomic<std::size_t> nextRedis_{0};
    std::map<char, std::pair<std::size_t, Handler>> handlers_;
    std::vector<NodeHook> forget_;
    std::vector<NodeHook> reap_;

    mutable std::mutex mutex_;
    std::set<std::string> live_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool started_ = false;
    std::unique_ptr<RedisSubscriber> subscriber_;
    std::unique_ptr<RedisConnection> beatRedis_;
    std::thread heartbeat_;
    std::condition_variable reapWake_;
    std::deque<std::string> toReap_;  // gone nodes this node holds the reaping lock of
    std::set<std::string> reaping_;   // those, and the one being reaped
    std::thread reaper_;

    std::mutex outMutex_;
    std::condition_variable outWake_;
    std::deque<std::vector<std::string>> outbox_;  // PUBLISH commands waiting for the sender
    bool outStopping_ = false;
    std::unique_ptr<RedisConnection> outRedis_;
    std::thread sender_;
};

}  // namespace hokm::server
