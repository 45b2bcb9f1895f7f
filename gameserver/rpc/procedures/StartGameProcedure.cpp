#include "gameserver/rpc/procedures/StartGameProcedure.h"

#include "gameserver/api/ApiError.h"
#include "gameserver/rpc/PayloadReader.h"

namespace hokm::server {

nlohmann::ordered_json StartGameProcedure::Call(const RpcContext& context, const std::string& payload) {
    const int entrance = PayloadReader(Id(), payload).Int32("Entrance");
    if (entrance < 0) throw ApiError(ErrorCode::InvalidArgument, "start_game: Entrance must not be negative.");
    WalletDelta fee;
    fee.coins = -entrance;
    nlohmann::ordered_json answer;
    s_.store.Transaction([&] {
        auto wallet = s_.store.ApplyWalletChange(context.userId, fee, "start_game", "", s_.clock.NowMs());
        if (!wallet) {
            answer = {{"success", false},
                      {"coin", s_.store.GetWallet(context.userId).coins},
                      {"message", "Not enough coins for the entry fee."}};
            return;
        }
        // The paid fee admits the caller to one match at a stake of that fee (see end_game).
        wallet->entryCredit += entrance;
        s_.store.SaveWalletCounters(context.userId, *wallet);
        answer = {{"success", true}, {"coin", wallet->coins}, {"message", "Entry fee paid."}};
    });
    return answer;
}

}  // namespace hokm::server
