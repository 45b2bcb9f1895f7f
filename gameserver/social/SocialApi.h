#pragma once
// The HTTP side of friends, channel history and leaderboards:
//   GET/POST/DELETE /v2/friend, POST /v2/friend/block,
//   GET /v2/channel/{channel_id},
//   GET /v2/leaderboard/{id}, GET /v2/leaderboard/{id}/owner/{owner_id}.

#include <string>

#include <boost/beast/http/verb.hpp>
#include <nlohmann/json.hpp>

#include "gameserver/api/HttpRoutes.h"
#include "gameserver/api/TokenService.h"
#include "gameserver/api/UrlTarget.h"
#include "gameserver/social/ChannelService.h"
#include "gameserver/social/FriendService.h"
#include "gameserver/social/Leaderboards.h"

namespace hokm::server {

class SocialApi : public HttpRoutes {
public:
    SocialApi(FriendService& friends, ChannelService& channels, Leaderboards& leaderboards);

    static bool Handles(const std::string& path);
    bool Serves(const std::string& path) const override { return Handles(path); }
    // For a path that Handles; throws ApiError.
    nlohmann::json Route(boost::beast::http::verb method, const UrlTarget& target,
                         const SessionClaims& session) override;

private:
    nlohmann::json Friends(boost::beast::http::verb method, const UrlTarget& target, const SessionClaims& session);
    nlohmann::json Leaderboard(const std::string& rest, const UrlTarget& target);

    FriendService& friends_;
    ChannelService& channels_;
    Leaderboards& leaderboards_;
};

}  // namespace hokm::server
