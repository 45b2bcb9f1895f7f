#include "gameserver/social/SocialApi.h"

#include "gameserver/api/ApiError.h"

namespace hokm::server {

namespace http = boost::beast::http;
using Json = nlohmann::json;

namespace {

const std::string kFriendPath = "/v2/friend";
const std::string kBlockPath = "/v2/friend/block";
const std::string kChannelPrefix = "/v2/channel/";
const std::string kLeaderboardPrefix = "/v2/leaderboard/";

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

[[noreturn]] void MethodNotAllowed() { throw ApiError(ErrorCode::NotFound, "Method not allowed for this path."); }

std::int64_t Number(const UrlTarget& target, const char* name, std::int64_t fallback, std::int64_t min,
                    std::int64_t max) {
    const auto value = target.Param(name);
    if (!value) return fallback;
    const std::string range = std::string(name) + " must be a whole number from " + std::to_string(min) + " to " +
                              std::to_string(max) + ".";
    if (value->empty() || value->size() > 18 || value->find_first_not_of("0123456789") != std::string::npos)
        throw ApiError(ErrorCode::InvalidArgument, range);
    const std::int64_t number = std::stoll(*value);
    if (number < min || number > max) throw ApiError(ErrorCode::InvalidArgument, range);
    return number;
}

int Limit(const UrlTarget& target, int fallback, int max) {
    return static_cast<int>(Number(target, "limit", fallback, 1, max));
}

}  // namespace

SocialApi::SocialApi(FriendService& friends, ChannelService& channels, Leaderboards& leaderboards)
    : friends_(friends), channels_(channels), leaderboards_(leaderboards) {}

bool SocialApi::Handles(const std::string& path) const {
    return path == kFriendPath || path == kBlockPath || StartsWith(path, kChannelPrefix) ||
           StartsWith(path, kLeaderboardPrefix);
}

Json SocialApi::Route(http::verb method, const UrlTarget& target, const SessionClaims& session) {
    const std::string& path = target.Path();
    if (path == kFriendPath) return Friends(method, target, session);
    if (path == kBlockPath) {
        if (method != http::verb::post) MethodNotAllowed();
        friends_.Block(session.userId, target.List("ids"), target.List("usernames"));
        return Json::object();
    }
    if (method != http::verb::get) MethodNotAllowed();
    if (StartsWith(path, kChannelPrefix))
        return channels_.History(session.userId, path.substr(kChannelPrefix.size()), Limit(target, 100, 100),
                                 target.Flag("forward", true), target.Param("cursor").value_or(""));
    return Leaderboard(path.substr(kLeaderboardPrefix.size()), target);
}

Json SocialApi::Friends(http::verb method, const UrlTarget& target, const SessionClaims& session) {
    if (method == http::verb::get) {
        std::optional<int> state;
        if (target.Param("state")) state = static_cast<int>(Number(target, "state", 0, 0, 3));
        return friends_.List(session.userId, Limit(target, 100, 1000), state, target.Param("cursor").value_or(""));
    }
    if (method == http::verb::post) {
        friends_.Add(session.userId, session.username, target.List("ids"), target.List("usernames"));
        return Json::object();
    }
    if (method == http::verb::delete_) {
        friends_.Delete(session.userId, target.List("ids"), target.List("usernames"));
        return Json::object();
    }
    MethodNotAllowed();
}

Json SocialApi::Leaderboard(const std::string& rest, const UrlTarget& target) {
    const std::int64_t expiry = Number(target, "expiry", 0, 0, 253402300799);  // up to the year 9999
    const auto slash = rest.find('/');
    if (slash == std::string::npos)
        return leaderboards_.List(rest, target.List("owner_ids"), Limit(target, 100, 100),
                                  target.Param("cursor").value_or(""), expiry);
    const std::string board = rest.substr(0, slash);
    const std::string owner = "/owner/";
    if (rest.compare(slash, owner.size(), owner) != 0 || rest.size() == slash + owner.size())
        throw ApiError(ErrorCode::NotFound, "No such endpoint: " + target.Path());
    return leaderboards_.AroundOwner(board, rest.substr(slash + owner.size()), Limit(target, 100, 100), expiry);
}

}  // namespace hokm::server
