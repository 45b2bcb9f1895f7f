/*
 * Turns a typed code into a referrer and credits the caller's own wallet. The checks on the text
 * and on the caller's own code run first and need no store; the lookup, the referral row and the
 * credit then share one transaction.
 */
#include "gameserver/rpc/procedures/ApplyReferralProcedure.h"

#include <algorithm>
#include <cctype>

#include "gameserver/rpc/PayloadReader.h"

namespace hokm::server {

namespace {

// A code is the first group of a user id: eight hex digits. Spaces around a pasted code are dropped.
std::optional<std::string> NormalCode(const std::string& typed) {
    const auto first = typed.find_first_not_of(" \t\r\n");
    const auto last = typed.find_last_not_of(" \t\r\n");
    // Empty or all-blank text stops here, before npos could be used as a position.
    if (first == std::string::npos) return std::nullopt;
    // For two spaces, "AB12cd34" and one space, first is 2 and last is 9, which leaves eight
    // characters.
    std::string code = typed.substr(first, last - first + 1);
    if (code.size() != 8 || !std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return std::nullopt;
    // One spelling for both the own-code test and the lookup: AB12cd34 becomes ab12cd34.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    return code;
}

nlohmann::ordered_json Refusal(const char* why) { return {{"success", false}, {"reward", 0}, {"message", why}}; }

// Inside the store transaction: the referrer by code, the one referral of the account, and its credit.
nlohmann::ordered_json Apply(GameServices& s, const std::string& userId, const std::string& code, std::int64_t now) {
    // The dash makes the code match a whole first group.
    const auto referrers = s.store.UserIdsWithPrefix(code + "-", 1);
    if (referrers.empty()) return Refusal("No account has this code.");
    // This insert is the once-per-account guard, so it has to come before the credit.
    if (!s.store.InsertReferral(userId, referrers.front(), now))
        return Refusal("A referral code was applied to this account already.");
    const std::int64_t reward = s.config.referralReward;
    // With a reward of zero the referral is still recorded and answered as a success, but the
    // wallet is not touched.
    if (reward > 0) {
        WalletDelta credit;
        credit.coins = reward;
        s.store.ApplyWalletChange(userId, credit, "referral", referrers.front(), now);
    }
    return {{"success", true}, {"reward", reward}, {"message", "Referral reward credited."}};
}

}  // namespace

nlohmann::ordered_json ApplyReferralProcedure::Call(const RpcContext& context, const std::string& payload) {
    const auto code = NormalCode(PayloadReader(Id(), payload).String("code"));
    if (!code) return Refusal("Not a referral code.");
    // rfind from position 0 can match only at the start of the id.
    if (context.userId.rfind(*code + "-", 0) == 0) return Refusal("Your own code cannot be applied.");
    nlohmann::ordered_json answer;
    s_.store.Transaction([&] { answer = Apply(s_, context.userId, *code, s_.clock.NowMs()); });
    return answer;
}

}  // namespace hokm::server
