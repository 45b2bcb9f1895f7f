#include "gameserver/rpc/procedures/StartGameProcedure.h"

#include "gameserver/api/ApiError.h"
#include "gameserver/rpc/PayloadReader.h"

namespace hokm::server {

nlohmann::ordered_json StartGameProcedure::Call(const RpcContext& context, const std::string& payload) {
    const int entrance = PayloadReader(Id(), payload).Int32("Entrance");
    if (entrance < 0) throw ApiError(ErrorCode::InvalidArgument, "start_game: Entrance must not be negative.");
    WalletDelta fee;
    fee.coins = -entrance;
    const auto wallet = s_.store.ApplyWalletChange(context.userId, fee, "start_game", "", s_.clock.NowMs());
    if (!wallet)
        return {{"success", false},
                {"coin", s_.store.GetWallet(context.userId).coins},
                {"message", "Not enough coins for the entry fee."}};
    return {{"success", true}, {"coin", wallet->coins}, {"message", "Entry fee paid."}};
}

}  // namespace hokm::server
