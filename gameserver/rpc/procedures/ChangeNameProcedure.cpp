/*
 * Charges bors for a name change and raises the counter that sets the next price; the name itself
 * is not changed here. Reading the wallet, charging it and saving the counter share one
 * transaction, so the price belongs to the counter that is then raised.
 */
#include "gameserver/rpc/procedures/ChangeNameProcedure.h"

#include <algorithm>

#include "gameserver/rpc/PayloadReader.h"

namespace hokm::server {

nlohmann::ordered_json ChangeNameProcedure::Call(const RpcContext& context, const std::string& payload) {
    // The price the player agreed to travels under Entrance: an offer below the server's price
    // buys nothing; what is charged is the server's own price.
    const int offered = PayloadReader(Id(), payload).Int32("Entrance");
    nlohmann::ordered_json answer;
    s_.store.Transaction([&] {
        WalletRecord wallet = s_.store.GetWallet(context.userId);
        const auto& prices = s_.config.nameChangePrices;
        // The counter picks the price and stays on the last one: with three prices, 0 takes the
        // first, and 2 or 5 the third. A negative counter counts as 0. The list needs at least one
        // entry.
        const int price = prices[std::min<std::size_t>(static_cast<std::size_t>(std::max(wallet.changename, 0)),
                                                       prices.size() - 1)];
        if (offered < price) {
            answer = {{"success", false},
                      {"changename", wallet.changename},
                      {"message", "The name change costs " + std::to_string(price) + " bors."}};
            return;
        }
        WalletDelta charge;
        charge.bors = -price;
        const auto charged = s_.store.ApplyWalletChange(context.userId, charge, "changename",
                                                        std::to_string(wallet.changename + 1), s_.clock.NowMs());
        // No record back means nothing was charged, so the counter stays as it was.
        if (!charged) {
            answer = {{"success", false}, {"changename", wallet.changename}, {"message", "Not enough bors."}};
            return;
        }
        // Continue from the record after the charge, not from the one read before it.
        wallet = *charged;
        ++wallet.changename;
        s_.store.SaveWalletCounters(context.userId, wallet);
        answer = {{"success", true}, {"changename", wallet.changename}, {"message", "Name change paid."}};
    });
    return answer;
}

}  // namespace hokm::server
