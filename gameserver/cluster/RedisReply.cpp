#include "gameserver/cluster/RedisReply.h"

#include <hiredis/hiredis.h>

namespace hokm::server {

RedisReply RedisReply::From(const redisReply* reply) {
    RedisReply out;
    if (!reply) return out;
    switch (reply->type) {
        case REDIS_REPLY_INTEGER:
            out.kind = Kind::Integer;
            out.integer = reply->integer;
            break;
        case REDIS_REPLY_STRING:
        case REDIS_REPLY_STATUS:
            out.kind = Kind::String;
            out.text.assign(reply->str, reply->len);
            break;
        case REDIS_REPLY_ARRAY:
            out.kind = Kind::Array;
            for (std::size_t i = 0; i < reply->elements; ++i) out.items.push_back(From(reply->element[i]));
            break;
        default: break;
    }
    return out;
}

std::vector<std::string> RedisReply::Strings() const {
    std::vector<std::string> out;
    out.reserve(items.size());
    for (const RedisReply& item : items) out.push_back(item.text);
    return out;
}

}  // namespace hokm::server
