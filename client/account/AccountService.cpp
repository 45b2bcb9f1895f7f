/*
 * Turns each account action into one remote call. A method packs its arguments into a request
 * record and passes RemoteProcedure the procedure's id, the value that stands for a refused call,
 * and a small function that reduces the answer record to what the caller needs. The methods keep
 * no state between calls; they share just the link, which is held by reference and must outlive
 * the service.
 */
#include "client/account/AccountService.h"

#include "client/server/RemoteProcedure.h"
#include "client/server/ServerRecords.h"
#include "platform/Log.h"

namespace hokm::client {

AccountService::AccountService(ServerLink& link, std::string codeCheckProcedure)
    : link_(link), codeCheckProcedure_(std::move(codeCheckProcedure)) {}

Task<bool> AccountService::GetOTP(std::string mobile) {
    Log::Info("GetOTP");
    // The empty token marks a request for a code, as CheckOTP sends the same record with the typed
    // code in it. The answer's content does not affect the outcome: reaching the function below
    // yields true.
    return RemoteProcedure<GetOTPRes>(link_, "send_verification", Payload::Of(GetOTPData{std::move(mobile), ""}),
                                      false, [](const GetOTPRes& answer) {
                                          Log::Info("send_verification: " + answer.result);
                                          return true;
                                      });
}

Task<GetOTPRes> AccountService::CheckOTP(std::string mobile, std::string code) {
    Log::Info("CheckOTP");
    // The whole record is returned because the caller needs both success and the login id. A
    // default GetOTPRes has success false, so it reads as a refusal.
    return RemoteProcedure<GetOTPRes>(link_, codeCheckProcedure_,
                                      Payload::Of(GetOTPData{std::move(mobile), std::move(code)}), GetOTPRes{},
                                      [](const GetOTPRes& answer) { return answer; });
}

Task<int> AccountService::CheckRefferal(std::string refCode) {
    Log::Info("CheckRefferal");
    return RemoteProcedure<ReferralRes>(link_, "apply_referral", Payload::Of(ReferralData{std::move(refCode)}), 0,
                                        [](const ReferralRes& answer) {
                                            Log::Info("apply_referral: success true, reward " +
                                                      std::to_string(answer.reward));
                                            return static_cast<int>(answer.reward);
                                        });
}

Task<std::vector<std::string>> AccountService::GetAvatars() {
    Log::Info("GetAvatars");
    // The empty list given here looks to the caller the same as an account that owns no avatars.
    return RemoteProcedure<AvatarsData>(link_, "get_avatars", Payload::None(), std::vector<std::string>{},
                                        [](const AvatarsData& answer) { return answer.avatars; });
}

Task<std::vector<std::string>> AccountService::SaveAvatars(std::vector<std::string> avatars, int coinPrice,
                                                           int gemPrice) {
    Log::Info("SaveAvatars");
    // The values are matched to fields by position: coin, gem, avatars. Both prices are integers,
    // so swapping them would still compile and send the price in the wrong currency.
    SaveAvatarsData request{coinPrice, gemPrice, std::move(avatars)};
    return RemoteProcedure<AvatarsData>(link_, "save_avatars", Payload::Of(request), std::vector<std::string>{},
                                        [](const AvatarsData& answer) { return answer.avatars; });
}

Task<std::vector<std::string>> AccountService::SaveCards(std::vector<std::string> cards) {
    Log::Info("SaveCards");
    // One record type serves as both request and answer, so the caller gets back the server's list
    // rather than the one it sent.
    return RemoteProcedure<CardsAssetData>(link_, "save_cards", Payload::Of(CardsAssetData{std::move(cards)}),
                                           std::vector<std::string>{},
                                           [](const CardsAssetData& answer) { return answer.cards; });
}

}  // namespace hokm::client
