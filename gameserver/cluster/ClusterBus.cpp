/*
 * Runs a node's membership and messaging over Redis pub/sub and a sorted set of time marks. Each
 * beat renews this node's mark, sorts the known nodes into live and gone, runs the forget hooks
 * and queues the gone nodes it wins for the reaper thread. Outgoing messages pass through Queue
 * into an outbox that the sender thread drains; incoming ones pass through Receive to the handler
 * of their type. mutex_ guards membership and stopping, outMutex_ the outbox. Handlers and hooks
 * are read without a lock, so they must be registered before Start.
 */
#include "gameserver/cluster/ClusterBus.h"

#include <chrono>

#include "platform/Log.h"

namespace hokm::server {

namespace {
constexpr std::size_t kRedisConnections = 4;
constexpr std::size_t kMaxPublishBatch = 512;
}  // namespace

ClusterBus::ClusterBus(const ClusterSettings& settings, std::string id)
    : settings_(settings), id_(std::move(id)), address_(RedisAddress::Parse(settings.redis)) {
    for (std::size_t i = 0; i < kRedisConnections; ++i) redis_.push_back(std::make_unique<RedisConnection>(address_));
    beatRedis_ = std::make_unique<RedisConnection>(address_);
    outRedis_ = std::make_unique<RedisConnection>(address_);
    // Started last: the thread uses outRedis_, and a connection that throws above must not leave a
    // joinable thread behind, which would end the process.
    sender_ = std::thread([this] { SendQueued(); });
}

ClusterBus::~ClusterBus() {
    // Stop comes first because its reap hooks may still publish; the sender then empties the
    // outbox before it ends.
    Stop();
    {
        std::lock_guard lock(outMutex_);
        outStopping_ = true;
    }
    outWake_.notify_all();
    sender_.join();
}

std::string ClusterBus::Key(std::string_view suffix) const { return settings_.name + ":" + std::string(suffix); }

RedisConnection& ClusterBus::Redis() { return *redis_[nextRedis_++ % redis_.size()]; }

std::int64_t ClusterBus::WallMs() {
    using namespace std::chrono;
    // Marks are compared between machines, so this has to be the system clock; a node whose clock
    // lags by more than the timeout looks gone to the others.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void ClusterBus::On(char type, std::size_t fieldCount, Handler handler) {
    handlers_[type] = {fieldCount, std::move(handler)};
}

void ClusterBus::OnNodeGone(NodeHook forget) { forget_.push_back(std::move(forget)); }

void ClusterBus::OnReap(NodeHook reap) { reap_.push_back(std::move(reap)); }

void ClusterBus::Start() {
    subscriber_ = std::make_unique<RedisSubscriber>(address_, std::vector<std::string>{Key("node:" + id_), Key("all")},
                                                    [this](const std::string&, const std::string& m) { Receive(m); });
    reaper_ = std::thread([this] { ReapQueued(); });
    // The first beat runs on the caller's thread, so LiveNodes is filled when Start returns. If it
    // throws, started_ stays false and Stop skips the reaping of this node.
    Beat();
    started_ = true;
    heartbeat_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            wake_.wait_for(lock, std::chrono::milliseconds(settings_.heartbeatMs));
            if (stopping_) break;
            lock.unlock();
            try {
                Beat();
            } catch (const std::exception& e) {
                Log::Error(std::string("cluster heartbeat: ") + e.what());
            }
            lock.lock();
        }
    });
}

void ClusterBus::ReapQueued() {
    std::unique_lock lock(mutex_);
    for (;;) {
        reapWake_.wait(lock, [this] { return stopping_ || !toReap_.empty(); });
        // Queued reapings left at a stop wait for their lock to expire and another survivor.
        if (stopping_) return;
        const std::string node = std::move(toReap_.front());
        toReap_.pop_front();
        lock.unlock();
        try {
            Reap(node);
        } catch (const std::exception& e) {
            Log::Error("cluster: reaping node " + node + ": " + e.what());
        }
        lock.lock();
        // Cleared after a failure too, so that a later beat can compete for the node again.
        reaping_.erase(node);
    }
}

void ClusterBus::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    wake_.notify_all();
    reapWake_.notify_all();
    // The heartbeat has to end before this node's mark is removed, or a late beat would add it
    // back.
    if (heartbeat_.joinable()) heartbeat_.join();
    if (reaper_.joinable()) reaper_.join();
    subscriber_.reset();
    if (started_) {
        try {
            Reap(id_);
        } catch (const std::exception& e) {
            Log::Error(std::string("cluster: leaving: ") + e.what());
        }
    }
}

void ClusterBus::Beat() {
    const std::int64_t now = WallMs();
    RedisConnection& redis = *beatRedis_;
    redis.Command({"ZADD", Key("nodes"), std::to_string(now), id_});
    const RedisReply nodes = redis.Command({"ZRANGE", Key("nodes"), "0", "-1", "WITHSCORES"});
    std::set<std::string> live;
    std::vector<std::string> gone;
    // The reply alternates node and mark. With now at 100000 and a timeout of 15000, a mark of
    // 85000 is live and 84999 is gone.
    for (std::size_t i = 0; i + 1 < nodes.items.size(); i += 2) {
        const std::string& node = nodes.items[i].text;
        if (std::stoll(nodes.items[i + 1].text) >= now - settings_.nodeTimeoutMs) live.insert(node);
        else gone.push_back(node);
    }
    std::vector<std::string> forgotten;
    {
        std::lock_guard lock(mutex_);
        // Compared with the previous live set rather than with gone, because a node that another
        // survivor has already reaped has no mark left to find.
        for (const auto& node : live_)
            if (!live.count(node)) forgotten.push_back(node);
        live_ = live;
    }
    // Hooks run without mutex_, since one that called IsLive would otherwise deadlock.
    for (const auto& node : forgotten)
        for (const auto& hook : forget_) hook(node);
    for (const auto& node : gone) {
        {
            std::lock_guard lock(mutex_);
            // Without this check, a node still queued behind a long reaping when its lock expires
            // could be won and queued a second time.
            if (reaping_.count(node)) continue;  // already this node's to reap
        }
        // One survivor reaps; the lock outlives a reaping, so a node is reaped once.
        const RedisReply lock = redis.Command({"SET", Key("reap:" + node), id_, "NX", "PX",
                                               std::to_string(std::max(30000, 4 * settings_.nodeTimeoutMs))});
        // Another node holds the lock. If its reaping fails, the mark stays and a beat after the
        // expiry tries again: 40000 ms for a timeout of 10000, 30000 ms for one of 5000.
        if (lock.IsNil()) continue;
        Log::Warning("cluster: node " + node + " is gone; ending its matches");
        {
            std::lock_guard guard(mutex_);
            reaping_.insert(node);
            toReap_.push_back(node);
        }
        reapWake_.notify_one();
    }
}

void ClusterBus::Reap(const std::string& node) {
    // The mark goes last: if a hook throws, the node stays listed and can be reaped again, so
    // hooks must bear being repeated.
    for (const auto& hook : reap_) hook(node);
    Redis().Command({"ZREM", Key("nodes"), node});
}

std::size_t ClusterBus::LiveNodes() const {
    std::lock_guard lock(mutex_);
    return live_.size();
}

bool ClusterBus::IsLive(const std::string& node) {
    if (node == id_) return true;
    {
        std::lock_guard lock(mutex_);
        if (live_.count(node)) return true;
    }
    // A node that joined since the last heartbeat: ask for its mark.
    try {
        const RedisReply mark = Redis().Command({"ZSCORE", Key("nodes"), node});
        if (mark.IsNil() || std::stoll(mark.text) < WallMs() - settings_.nodeTimeoutMs) return false;
    } catch (const std::exception&) {
        return false;
    }
    // This entry holds until the next beat replaces the whole set.
    std::lock_guard lock(mutex_);
    live_.insert(node);
    return true;
}

void ClusterBus::Publish(const std::string& node, char type, const Fields& fields) {
    Queue(Key("node:" + node), type, fields);
}

void ClusterBus::Broadcast(char type, const Fields& fields) {
    Fields withOrigin{id_};
    withOrigin.insert(withOrigin.end(), fields.begin(), fields.end());
    Queue(Key("all"), type, withOrigin);
}

void ClusterBus::Queue(const std::string& channel, char type, const Fields& fields) {
    std::string message(1, type);
    // Fields are joined by newlines without escaping, so only the last one may contain any.
    for (const auto& f : fields) {
        message += '\n';
        message += f;
    }
    {
        std::lock_guard lock(outMutex_);
        outbox_.push_back({"PUBLISH", channel, std::move(message)});
    }
    outWake_.notify_one();
}

void ClusterBus::SendQueued() {
    std::vector<std::vector<std::string>> batch;
    std::unique_lock lock(outMutex_);
    for (;;) {
        outWake_.wait(lock, [this] { return outStopping_ || !outbox_.empty(); });
        if (outbox_.empty()) return;  // stopping, and everything queued has gone
        // With 1000 messages waiting, 512 leave in the first round trip and 488 in the next. A
        // batch that fails is logged and dropped.
        while (!outbox_.empty() && batch.size() < kMaxPublishBatch) {
            batch.push_back(std::move(outbox_.front()));
            outbox_.pop_front();
        }
        lock.unlock();
        try {
            outRedis_->Pipeline(batch);
        } catch (const std::exception& e) {
            Log::Error(std::string("cluster publish: ") + e.what());
        }
        batch.clear();
        lock.lock();
    }
}

void ClusterBus::Receive(const std::string& message) {
    if (message.empty()) return;
    const auto handler = handlers_.find(message[0]);
    if (handler == handlers_.end()) return;
    const std::size_t count = handler->second.first;
    Fields fields;
    std::size_t at = message.size() > 1 && message[1] == '\n' ? 2 : message.size();
    // Splits off all fields but the last, which takes the rest as it is. With a count of 2, the
    // lines S, s1, x, y give the fields s1 and x-newline-y; a message with too few fields is
    // dropped below.
    while (at <= message.size() && fields.size() + 1 < count) {
        const auto end = message.find('\n', at);
        if (end == std::string::npos) break;
        fields.push_back(message.substr(at, end - at));
        at = end + 1;
    }
    if (fields.size() + 1 != count || at > message.size()) return;
    fields.push_back(message.substr(at));
    handler->second.second(fields);
}

}  // namespace hokm::server
