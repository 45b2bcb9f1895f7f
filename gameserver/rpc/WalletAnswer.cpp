/*
 * Builds the JSON answer from a wallet record the caller already holds; only the owned cards are
 * looked up here.
 */
#include "gameserver/rpc/WalletAnswer.h"

namespace hokm::server {

nlohmann::ordered_json WalletAnswer::Make(Store& store, const std::string& userId, const WalletRecord& w,
                                          bool success, const std::string& message) {
    // "cards" is a count, not the list itself.
    nlohmann::ordered_json answer = {{"success", success},
                                     {"coins", w.coins},
                                     {"bors", w.bors},
                                     {"xp", w.xp},
                                     {"vip", w.vipUntil},
                                     {"cards", store.OwnedCards(userId).size()},
                                     {"changename", w.changename},
                                     {"dayofreward", w.dayofreward}};
    // An empty message leaves the key out, so readers cannot count on it being there.
    if (!message.empty()) answer["message"] = message;
    return answer;
}

}  // namespace hokm::server
