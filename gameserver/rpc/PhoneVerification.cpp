/*
 * Proves that a user holds a mobile number by sending a six-digit code and checking it. SendCode
 * reserves a code record in a transaction and then sends the SMS; CheckCode tests the latest
 * record for that user and number, counts the attempt and marks the number verified. If another
 * account has the number as its user name, the check also hands out a login id for that account.
 * Codes and login ids are stored only as hashes.
 */
#include "gameserver/rpc/PhoneVerification.h"

#include <algorithm>

#include "platform/Hmac.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace hokm::server {

namespace {

bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Pads with zeros, so 42 becomes 000042. The value must be below 1,000,000, or the subtraction
// wraps around.
std::string SixDigits(std::uint32_t value) {
    std::string text = std::to_string(value);
    return std::string(6 - text.size(), '0') + text;
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // cannot loop forever. The searched text must not be empty.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

PhoneVerification::Outcome Refuse(std::string message) { return {false, "", std::move(message)}; }

}  // namespace

bool PhoneVerification::IsMobileNumber(const std::string& text) {
    return text.size() == 11 && text.rfind("09", 0) == 0 && AllDigits(text);
}

// Wider than IsMobileNumber on purpose of its use on user names: 09abcdefghi counts here although
// it is no valid number.
bool PhoneVerification::ReadsAsMobileNumber(const std::string& username) {
    return username.size() > 10 && username.rfind("09", 0) == 0;
}

std::string PhoneVerification::CodeHash(const std::string& phone, const std::string& code) const {
    // Keyed: a copy of the database alone does not give the codes away to a search of all million.
    return HmacSha256Hex(config_.tokenSecret, "phone-code:" + phone + ":" + code);
}

PhoneVerification::Outcome PhoneVerification::SendCode(const std::string& userId, const std::string& phone) {
    if (!IsMobileNumber(phone)) return Refuse("Not a mobile number.");
    if (!sms_) return Refuse("No SMS sender is configured.");
    const std::int64_t now = clock_.NowMs();
    const std::string code = SixDigits(CryptoRandom().NextBelow(1'000'000));
    Outcome reserved;
    std::int64_t seq = 0;
    // The record is committed before the SMS goes out, so the transaction does not stay open
    // during sending, and the limits already count this code.
    store_.Transaction([&] { reserved = ReserveCode(userId, phone, code, now, seq); });
    if (!reserved.success) return reserved;
    try {
        sms_->Send(phone, Replace(config_.smsText, "{code}", code));
    } catch (const SmsError& e) {
        Log::Error(std::string("verification SMS not sent: ") + e.what());
        store_.DeletePhoneCode(seq);  // a code nobody received does not count against the number
        return Refuse("The code could not be sent.");
    }
    return {true, "", "Code sent."};
}

// Both limits are read in the transaction that inserts the record. The wait is measured from the
// last send, and the number of sends is counted over the sliding window for the phone, whichever
// user asked.
PhoneVerification::Outcome PhoneVerification::ReserveCode(const std::string& userId, const std::string& phone,
                                                          const std::string& code, std::int64_t now,
                                                          std::int64_t& seq) {
    const PhoneSends sends = store_.CountPhoneCodes(phone, now - kSendWindowMs);
    if (sends.count > 0 && now - sends.lastAt < kResendWaitMs) return Refuse("Wait a minute before asking for another code.");
    if (sends.count >= kSendsPerWindow) return Refuse("Too many codes for this number; try again in ten minutes.");
    PhoneCodeRecord record;
    record.phone = phone;
    record.userId = userId;
    record.codeHash = CodeHash(phone, code);
    record.createdAt = now;
    record.expiresAt = now + kCodeLifetimeMs;
    store_.InsertPhoneCode(record);
    // Read back in the same transaction, so this is the record just inserted; SendCode needs its
    // number to delete it if sending fails.
    seq = store_.LatestPhoneCode(userId, phone)->seq;
    return {true, "", ""};
}

PhoneVerification::Outcome PhoneVerification::CheckCode(const std::string& userId, const std::string& phone,
                                                        const std::string& code) {
    if (!IsMobileNumber(phone)) return Refuse("Not a mobile number.");
    const std::int64_t now = clock_.NowMs();
    Outcome outcome;
    store_.Transaction([&] { outcome = Check(userId, phone, code, now); });
    return outcome;
}

PhoneVerification::Outcome PhoneVerification::Check(const std::string& userId, const std::string& phone,
                                                    const std::string& code, std::int64_t now) {
    // Only the newest code counts: asking for another one makes the earlier code useless, even if
    // it has not expired.
    const auto sent = store_.LatestPhoneCode(userId, phone);
    if (!sent) return Refuse("No code was sent to this number.");
    if (sent->used || now >= sent->expiresAt) return Refuse("The code has expired; ask for a new one.");
    if (sent->attempts >= kChecksPerCode) return Refuse("Too many wrong codes; ask for a new one.");
    // Every check counts, the right one too; the count is kept when the answer is a refusal.
    const bool right =
        code.size() == 6 && AllDigits(code) && ConstantTimeEquals(CodeHash(phone, code), sent->codeHash);
    // Saved before the refusal below, which is returned and not thrown, so the transaction keeps
    // the count. A right code is marked used here and cannot be checked again.
    store_.SavePhoneCodeState(sent->seq, sent->attempts + 1, right);
    if (!right) return Refuse("Wrong code.");
    store_.MarkPhoneVerified(userId, phone, now);
    Outcome verified{true, "", "Number verified."};
    for (const AccountRecord& holder : store_.FindAccountsByUsername({phone}))
        if (holder.id != userId) verified.result = IssueLogin(holder.id, phone, now);
    return verified;
}

// Turns 32 random bytes into a 64-character id. The store gets only its hash, so the returned text
// is the one copy; PhoneAccountPolicy::ClaimLogin hashes what the device presents to find the
// record.
std::string PhoneVerification::IssueLogin(const std::string& holderId, const std::string& phone, std::int64_t now) {
    std::string bytes(32, '\0');
    CryptoRandom().Fill(bytes.data(), bytes.size());
    const std::string login = ToHex(bytes);
    store_.StorePhoneLogin(Sha256Hex(login), holderId, phone, now + kLoginLifetimeMs);
    return login;
}

}  // namespace hokm::server
