#pragma once
// Verification codes for binding a mobile number: six digits from the system's
// cryptographic generator, kept only as a keyed hash, single use, valid for ten
// minutes and for at most five checks; at most three codes per number in ten
// minutes and one a minute. A verified number another account holds gives the
// checking device a login id that moves that account to it (PhoneAccountPolicy).

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "gameserver/api/UtcClock.h"
#include "gameserver/config/ServerConfig.h"
#include "gameserver/sms/SmsSender.h"
#include "gameserver/store/Store.h"

namespace hokm::server {

class PhoneVerification {
public:
    static constexpr std::int64_t kCodeLifetimeMs = 10 * 60 * 1000;
    static constexpr int kChecksPerCode = 5;
    static constexpr int kSendsPerWindow = 3;
    static constexpr std::int64_t kSendWindowMs = 10 * 60 * 1000;
    static constexpr std::int64_t kResendWaitMs = 60 * 1000;
    static constexpr std::int64_t kLoginLifetimeMs = 24LL * 60 * 60 * 1000;

    struct Outcome {
        bool success = false;
        std::string result;   // a check's login id of the account that holds the number, or empty
        std::string message;  // for the log and the curious; the client shows its own texts
        // The answer record both procedures give: success, result, message.
        nlohmann::ordered_json Answer() const {
            return {{"success", success}, {"result", result}, {"message", message}};
        }
    };

    PhoneVerification(Store& store, const ServerConfig& config, const UtcClock& clock, SmsSender* sms)
        : store_(store), config_(config), clock_(clock), sms_(sms) {}

    // "09" and nine more digits.
    static bool IsMobileNumber(const std::string& text);
    // A user name of this form reads as a verified number to every player, so only a verified one may be taken.
    static bool ReadsAsMobileNumber(const std::string& username);

    Outcome SendCode(const std::string& userId, const std::string& phone);
    Outcome CheckCode(const std::string& userId, const std::string& phone, const std::string& code);

private:
    // Inside the store transaction.
    Outcome ReserveCode(const std::string& userId, const std::string& phone, const std::string& code,
                        std::int64_t now, std::int64_t& seq);
    Outcome Check(const std::string& userId, const std::string& phone, const std::string& code, std::int64_t now);
    std::string CodeHash(const std::string& phone, const std::string& code) const;
    std::string IssueLogin(const std::string& holderId, const std::string& phone, std::int64_t now);

    Store& store_;
    const ServerConfig& config_;
    const UtcClock& clock_;
    SmsSender* sms_;
};

}  // namespace hokm::server
