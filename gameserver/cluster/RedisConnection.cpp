/*
 * Sends commands to Redis through hiredis and turns the answers into RedisReply values. Command is
 * a Pipeline of one; Pipeline appends its commands and then reads one reply for each, under mutex_
 * because a hiredis context must not be used by two threads at once. After a lost connection
 * context_ is null, and the next Pipeline opens it again.
 */
#include "gameserver/cluster/RedisConnection.h"

#include <hiredis/hiredis.h>

namespace hokm::server {

namespace {

// Only fills the output buffer; the bytes go out when Read asks for a reply. Lengths travel with
// the pointers, so values may hold zero bytes.
void Append(redisContext* context, const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::string& a : args) {
        argv.push_back(a.data());
        lengths.push_back(a.size());
    }
    if (redisAppendCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data()) != REDIS_OK)
        throw RedisError(std::string("redis: ") + context->errstr);
}

RedisReply Read(redisContext* context) {
    void* raw = nullptr;
    if (redisGetReply(context, &raw) != REDIS_OK || !raw) throw RedisError(std::string("redis: ") + context->errstr);
    auto* reply = static_cast<redisReply*>(raw);
    if (reply->type == REDIS_REPLY_ERROR) {
        // Copied first, as freeing the reply takes str with it. context->err stays clear here,
        // which is how Pipeline tells a refused command from a lost connection.
        std::string message(reply->str, reply->len);
        freeReplyObject(reply);
        throw RedisError("redis: " + message);
    }
    RedisReply out = RedisReply::From(reply);
    freeReplyObject(reply);
    return out;
}

}  // namespace

// The caller owns the returned context and must release it with redisFree.
redisContext* RedisConnection::Open(const RedisAddress& address) {
    const timeval timeout{3, 0};
    redisContext* context = redisConnectWithTimeout(address.host.c_str(), address.port, timeout);
    if (!context || context->err) {
        const std::string message = context ? context->errstr : "out of memory";
        redisFree(context);
        throw RedisError("cannot connect to Redis at " + address.Shown() + ": " + message);
    }
    redisEnableKeepAlive(context);
    if (!address.password.empty()) {
        try {
            Append(context, {"AUTH", address.password});
            Read(context);
        } catch (const RedisError&) {
            redisFree(context);
            throw RedisError("Redis at " + address.Shown() + " refused the password");
        }
    }
    return context;
}

RedisConnection::RedisConnection(RedisAddress address) : address_(std::move(address)) { context_ = Open(address_); }

RedisConnection::~RedisConnection() { redisFree(context_); }

void RedisConnection::Reset() {
    redisFree(context_);
    context_ = nullptr;
}

RedisReply RedisConnection::Command(const std::vector<std::string>& args) { return Pipeline({args}).front(); }

std::vector<RedisReply> RedisConnection::Pipeline(const std::vector<std::vector<std::string>>& commands) {
    std::lock_guard lock(mutex_);
    if (!context_) context_ = Open(address_);
    std::vector<RedisReply> replies;
    try {
        for (const auto& command : commands) Append(context_, command);
        std::string firstError;
        // Reading goes on past a refused command, because a reply left unread would be taken as
        // the answer to a later one. If the second of three is refused, the first and third have
        // still run when the error is thrown.
        for (std::size_t i = 0; i < commands.size(); ++i) {
            try {
                replies.push_back(Read(context_));
            } catch (const RedisError& e) {
                if (context_->err) throw;  // the connection is gone
                if (firstError.empty()) firstError = e.what();
                replies.emplace_back();
            }
        }
        if (!firstError.empty()) throw RedisError(firstError);
    } catch (const RedisError&) {
        if (context_ && context_->err) Reset();
        throw;
    }
    return replies;
}

}  // namespace hokm::server
