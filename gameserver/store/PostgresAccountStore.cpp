// The PostgreSQL store's tables of phone verification and referrals (migration 020).
#include "gameserver/store/PostgresStore.h"

namespace hokm::server {

PhoneSends PostgresStore::CountPhoneCodes(const std::string& phone, std::int64_t since) {
    const auto r = Run("SELECT COUNT(*), COALESCE(MAX(created_at), 0) FROM phone_codes WHERE phone = $1 AND "
                       "created_at > $2::bigint",
                       {phone, since});
    return {static_cast<int>(r.Int(0, 0)), r.Int(0, 1)};
}

void PostgresStore::InsertPhoneCode(const PhoneCodeRecord& c) {
    constexpr std::int64_t kKeepMs = 24LL * 60 * 60 * 1000;
    Transaction([&] {
        Run("DELETE FROM phone_codes WHERE created_at < $1::bigint", {c.createdAt - kKeepMs});
        Run("INSERT INTO phone_codes (phone, user_id, code_hash, created_at, expires_at, attempts, used) "
            "VALUES ($1, $2, $3, $4::bigint, $5::bigint, $6::int, $7::int)",
            {c.phone, c.userId, c.codeHash, c.createdAt, c.expiresAt, c.attempts, c.used ? 1 : 0});
    });
}

std::optional<PhoneCodeRecord> PostgresStore::LatestPhoneCode(const std::string& userId, const std::string& phone) {
    const auto r = Run("SELECT seq, code_hash, created_at, expires_at, attempts, used FROM phone_codes "
                       "WHERE user_id = $1 AND phone = $2 ORDER BY seq DESC LIMIT 1",
                       {userId, phone});
    if (r.Rows() == 0) return std::nullopt;
    PhoneCodeRecord c;
    c.seq = r.Int(0, 0);
    c.phone = phone;
    c.userId = userId;
    c.codeHash = r.Text(0, 1);
    c.createdAt = r.Int(0, 2);
    c.expiresAt = r.Int(0, 3);
    c.attempts = static_cast<int>(r.Int(0, 4));
    c.used = r.Int(0, 5) != 0;
    return c;
}

void PostgresStore::SavePhoneCodeState(std::int64_t seq, int attempts, bool used) {
    Run("UPDATE phone_codes SET attempts = $1::int, used = $2::int WHERE seq = $3::bigint", {attempts, used ? 1 : 0, seq});
}

void PostgresStore::DeletePhoneCode(std::int64_t seq) { Run("DELETE FROM phone_codes WHERE seq = $1::bigint", {seq}); }

void PostgresStore::MarkPhoneVerified(const std::string& userId, const std::string& phone, std::int64_t now) {
    Run("INSERT INTO phone_verified (user_id, phone, verified_at) VALUES ($1, $2, $3::bigint) "
        "ON CONFLICT (user_id, phone) DO UPDATE SET verified_at = EXCLUDED.verified_at",
        {userId, phone, now});
}

bool PostgresStore::PhoneVerified(const std::string& userId, const std::string& phone) {
    return Run("SELECT 1 FROM phone_verified WHERE user_id = $1 AND phone = $2", {userId, phone}).Rows() > 0;
}

void PostgresStore::StorePhoneLogin(const std::string& loginHash, const std::string& userId, const std::string& phone,
                                    std::int64_t expiresAt) {
    Transaction([&] {
        Run("DELETE FROM phone_logins WHERE user_id = $1", {userId});
        Run("INSERT INTO phone_logins (login_hash, user_id, phone, expires_at) VALUES ($1, $2, $3, $4::bigint)",
            {loginHash, userId, phone, expiresAt});
    });
}

std::optional<PhoneLogin> PostgresStore::TakePhoneLogin(const std::string& loginHash, std::int64_t now) {
    std::optional<PhoneLogin> login;
    Transaction([&] {
        const auto taken =
            Run("DELETE FROM phone_logins WHERE login_hash = $1 RETURNING user_id, phone, expires_at", {loginHash});
        if (taken.Rows() == 0) return;
        if (taken.Int(0, 2) > now) login = PhoneLogin{taken.Text(0, 0), taken.Text(0, 1)};
        Run("DELETE FROM phone_logins WHERE expires_at <= $1::bigint", {now});
    });
    return login;
}

void PostgresStore::MoveCustomId(const std::string& userId, const std::string& customId) {
    Transaction([&] {
        Run("UPDATE accounts SET custom_id = $1 WHERE id = $2", {customId, userId});
        Run("DELETE FROM refresh_tokens WHERE user_id = $1", {userId});
    });
}

std::vector<std::string> PostgresStore::UserIdsWithPrefix(const std::string& prefix, int limit) {
    // A byte-ordered range: every id that begins with prefix sorts between prefix and prefix + U+10FFFF.
    const auto r = Run("SELECT id FROM accounts WHERE id COLLATE \"C\" >= $1 AND id COLLATE \"C\" < $1 || chr(1114111) "
                       "ORDER BY create_time, id COLLATE \"C\" LIMIT $2::bigint",
                       {prefix, limit});
    std::vector<std::string> out;
    for (int row = 0; row < r.Rows(); ++row) out.push_back(r.Text(row, 0));
    return out;
}

bool PostgresStore::InsertReferral(const std::string& userId, const std::string& referrerId, std::int64_t now) {
    return Run("INSERT INTO referrals (user_id, referrer_id, applied_at) VALUES ($1, $2, $3::bigint) "
               "ON CONFLICT DO NOTHING",
               {userId, referrerId, now})
               .Affected() == 1;
}

}  // namespace hokm::server
