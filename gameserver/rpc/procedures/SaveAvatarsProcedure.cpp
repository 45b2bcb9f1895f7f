/*
 * Prices the listed avatars from the server config, compares the total with the coins and gems
 * offered, then charges the wallet and records ownership. All of it runs in one store transaction,
 * and the purchase is all or nothing: a refusal comes before anything is added.
 */
#include "gameserver/rpc/procedures/SaveAvatarsProcedure.h"

#include <algorithm>

#include "gameserver/rpc/PayloadReader.h"

namespace hokm::server {

nlohmann::ordered_json SaveAvatarsProcedure::Call(const RpcContext& context, const std::string& payload) {
    // coin and gem are the price the player agreed to: an offer below the server's price buys
    // nothing; what is taken is the server's own price.
    const PayloadReader reader(Id(), payload);
    const std::int64_t offeredCoins = reader.Int32("coin");
    const std::int64_t offeredGems = reader.Int32("gem");
    const std::vector<std::string> listed = reader.StringArray("avatars");

    nlohmann::ordered_json answer;
    s_.store.Transaction([&] {
        const std::vector<std::string> owned = s_.store.OwnedAvatars(context.userId);
        auto refuse = [&](const std::string& why) {
            answer = {{"success", false}, {"avatars", owned}, {"message", why}};
        };
        std::vector<std::string> added;
        // Held as a wallet change, so costs are negative: two avatars at 300 coins give -600, and
        // an offer of 500 is refused because 600 > 500.
        WalletDelta price;
        for (const std::string& id : listed) {
            // Avatars already owned, or repeated in the list, cost nothing and are not refused.
            if (std::find(owned.begin(), owned.end(), id) != owned.end() ||
                std::find(added.begin(), added.end(), id) != added.end())
                continue;
            const auto it = s_.config.avatarPrices.find(id);
            if (it == s_.config.avatarPrices.end()) return refuse("Unknown avatar " + id + ".");
            price.coins -= it->second.coin;
            price.bors -= it->second.gem;
            added.push_back(id);
        }
        if (-price.coins > offeredCoins || -price.bors > offeredGems)
            return refuse("The avatar costs " + std::to_string(-price.coins) + " coins and " +
                          std::to_string(-price.bors) + " gems.");
        // Free avatars, or a list with nothing new, skip the wallet and still answer success.
        if (price.coins != 0 || price.bors != 0) {
            const std::string bought = nlohmann::json(added).dump();
            if (!s_.store.ApplyWalletChange(context.userId, price, "avatar", bought, s_.clock.NowMs()))
                return refuse("Not enough balance for the avatar.");
        }
        s_.store.AddOwnedAvatars(context.userId, added);
        answer = {{"success", true}, {"avatars", s_.store.OwnedAvatars(context.userId)}};
    });
    return answer;
}

}  // namespace hokm::server
