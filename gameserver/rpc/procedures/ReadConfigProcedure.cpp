/*
 * Answers from the server config alone: the caller and the payload are ignored and the store is
 * not touched. The stake rows are packed into one string, while the switches and gift prices go
 * out as they are.
 */
#include "gameserver/rpc/procedures/ReadConfigProcedure.h"

namespace hokm::server {

namespace {

// Rows joined by "|", each row's seven numbers by "-".
std::string StakeTableText(const std::array<StakeRow, 4>& stakes) {
    std::string text;
    for (const StakeRow& r : stakes) {
        // Text is empty only before the first row, so no "|" leads or trails.
        if (!text.empty()) text += '|';
        for (int value : {r.round, r.enterance, r.reward, r.cupReward, r.xpReward, r.cupRewardLoser, r.xpRewardLoser})
            text += std::to_string(value) + '-';
        // Drops the "-" left after the seventh number: "1-2-3-4-5-6-7-" becomes "1-2-3-4-5-6-7".
        text.pop_back();
    }
    return text;
}

}  // namespace

nlohmann::ordered_json ReadConfigProcedure::Call(const RpcContext&, const std::string&) {
    const ServerConfig& c = s_.config;
    return {{"online", c.features.online},
            {"public_table", c.features.publicTable},
            {"private_table", c.features.privateTable},
            {"chat", c.features.chat},
            {"table_vip", c.features.tableVip},
            {"forceVer", c.forceVer},
            {"table_configs", StakeTableText(c.stakes)},
            {"gift_prices", c.giftPrices}};
}

}  // namespace hokm::server
