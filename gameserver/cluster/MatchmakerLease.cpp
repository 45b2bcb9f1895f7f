#include "gameserver/cluster/MatchmakerLease.h"

namespace hokm::server {

namespace {

// KEYS[1] the lease; ARGV[1] this node, ARGV[2] the lease's length in ms.
constexpr const char* kHold = R"lua(
local holder = redis.call('GET', KEYS[1])
if holder == false then
  redis.call('SET', KEYS[1], ARGV[1], 'PX', ARGV[2])
  return 1
end
if holder == ARGV[1] then
  redis.call('PEXPIRE', KEYS[1], ARGV[2])
  return 1
end
return 0
)lua";

// KEYS[1] the lease, KEYS[2] the tickets' hash; ARGV[1] this node, ARGV[2..] the tickets.
constexpr const char* kTake = R"lua(
if redis.call('GET', KEYS[1]) ~= ARGV[1] then return 0 end
for i = 2, #ARGV do
  if redis.call('HEXISTS', KEYS[2], ARGV[i]) == 0 then return 0 end
end
for i = 2, #ARGV do redis.call('HDEL', KEYS[2], ARGV[i]) end
return 1
)lua";

}  // namespace

MatchmakerLease::MatchmakerLease(std::string key, std::string holder, int leaseMs)
    : key_(std::move(key)), holder_(std::move(holder)), leaseMs_(std::to_string(leaseMs)) {}

bool MatchmakerLease::Hold(RedisConnection& redis) const {
    return redis.Command({"EVAL", kHold, "1", key_, holder_, leaseMs_}).integer == 1;
}

bool MatchmakerLease::Take(RedisConnection& redis, const std::string& hash, const std::vector<std::string>& tickets) const {
    std::vector<std::string> command{"EVAL", kTake, "2", key_, hash, holder_};
    command.insert(command.end(), tickets.begin(), tickets.end());
    return redis.Command(command).integer == 1;
}

}  // namespace hokm::server
