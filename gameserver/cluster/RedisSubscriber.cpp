#include "gameserver/cluster/RedisSubscriber.h"

#include <hiredis/hiredis.h>
#include <poll.h>

#include <chrono>

#include "gameserver/cluster/RedisConnection.h"
#include "platform/Log.h"

namespace hokm::server {

namespace {

redisContext* Subscribe(const RedisAddress& address, const std::vector<std::string>& channels) {
    redisContext* context = RedisConnection::Open(address);
    std::vector<const char*> argv{"SUBSCRIBE"};
    std::vector<std::size_t> lengths{9};
    for (const auto& c : channels) {
        argv.push_back(c.data());
        lengths.push_back(c.size());
    }
    redisAppendCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data());
    for (std::size_t i = 0; i < channels.size(); ++i) {
        void* reply = nullptr;
        if (redisGetReply(context, &reply) != REDIS_OK) {
            const std::string message = context->errstr;
            redisFree(context);
            throw RedisError("redis subscribe: " + message);
        }
        freeReplyObject(reply);
    }
    return context;
}

}  // namespace

RedisSubscriber::RedisSubscriber(RedisAddress address, std::vector<std::string> channels, Handler handler)
    : address_(std::move(address)), channels_(std::move(channels)), handler_(std::move(handler)) {
    redisContext* context = Subscribe(address_, channels_);
    thread_ = std::thread([this, context] { Run(context); });
}

RedisSubscriber::~RedisSubscriber() {
    stopping_ = true;
    thread_.join();
}

namespace {

// A lost subscription loses what is published until it is back: say so, once each way.
void Lost(redisContext*& context) {
    Log::Warning(std::string("cluster: the Redis subscription was lost (") + (context->errstr[0] ? context->errstr : "closed") +
                 "); subscribing again, and what other nodes send meanwhile is lost");
    redisFree(context);
    context = nullptr;
}

}  // namespace

void RedisSubscriber::Run(void* raw) {
    auto* context = static_cast<redisContext*>(raw);
    while (!stopping_) {
        if (!context) {
            try {
                context = Subscribe(address_, channels_);
                Log::Warning("cluster: subscribed to Redis again");
            } catch (const RedisError& e) {
                Log::Error(std::string("cluster: ") + e.what());
                for (int i = 0; i < 10 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
                continue;
            }
        }
        void* reply = nullptr;
        if (redisGetReplyFromReader(context, &reply) != REDIS_OK) {
            Lost(context);
            continue;
        }
        if (!reply) {
            pollfd fd{context->fd, POLLIN, 0};
            if (poll(&fd, 1, 200) > 0 && redisBufferRead(context) != REDIS_OK) Lost(context);
            continue;
        }
        const auto* r = static_cast<redisReply*>(reply);
        if (r->type == REDIS_REPLY_ARRAY && r->elements == 3 && std::string(r->element[0]->str) == "message") {
            std::string channel(r->element[1]->str, r->element[1]->len);
            std::string message(r->element[2]->str, r->element[2]->len);
            try {
                handler_(channel, message);
            } catch (const std::exception& e) {
                Log::Error(std::string("cluster: a message failed: ") + e.what());
            }
        }
        freeReplyObject(reply);
    }
    redisFree(context);
}

}  // namespace hokm::server
