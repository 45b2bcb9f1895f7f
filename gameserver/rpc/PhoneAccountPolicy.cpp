#include "gameserver/rpc/PhoneAccountPolicy.h"

#include "gameserver/api/ApiError.h"
#include "gameserver/rpc/PhoneVerification.h"
#include "platform/Hmac.h"

namespace hokm::server {

std::optional<AccountRecord> PhoneAccountPolicy::ClaimLogin(const std::string& customId) {
    const auto login = store_.TakePhoneLogin(Sha256Hex(customId), clock_.NowMs());
    if (!login) return std::nullopt;
    auto account = store_.FindAccount(login->userId);
    // The right was to the account holding that number; one that has let it go is not moved.
    if (!account || account->username != login->phone) return std::nullopt;
    store_.MoveCustomId(account->id, customId);
    account->customId = customId;
    return account;
}

void PhoneAccountPolicy::CheckUsername(const std::string& userId, const std::string& username) {
    if (!PhoneVerification::ReadsAsMobileNumber(username)) return;
    if (userId.empty() || !store_.PhoneVerified(userId, username))
        throw ApiError(ErrorCode::PermissionDenied, "A mobile number becomes a user name only once it is verified.");
}

}  // namespace hokm::server
