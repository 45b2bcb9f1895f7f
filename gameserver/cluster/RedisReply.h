#pragma once
// One Redis reply, copied out of hiredis: nil, an integer, a string (status and bulk
// strings alike) or an array of replies.

#include <cstdint>
#include <string>
#include <vector>

struct redisReply;

namespace hokm::server {

struct RedisReply {
    enum class Kind { Nil, Integer, String, Array };
    Kind kind = Kind::Nil;
    std::int64_t integer = 0;
    std::string text;
    std::vector<RedisReply> items;

    static RedisReply From(const redisReply* reply);
    bool IsNil() const { return kind == Kind::Nil; }
    // The strings of an array reply (nil items as "").
    std::vector<std::string> Strings() const;
};

}  // namespace hokm::server
