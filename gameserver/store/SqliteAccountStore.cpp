// The SQLite store's tables of phone verification and referrals (migration 020).
#include "gameserver/store/SqliteStore.h"

namespace hokm::server {

// Counts codes created strictly after since. An aggregate query without GROUP BY yields one row
// even when nothing matches, so the result of Step needs no check, and COALESCE turns the missing
// maximum into 0.
PhoneSends SqliteStore::CountPhoneCodes(const std::string& phone, std::int64_t since) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT COUNT(*), COALESCE(MAX(created_at), 0) FROM phone_codes WHERE phone = ? AND created_at > ?");
    s.Bind(1, phone).Bind(2, since);
    s.Step();
    return {static_cast<int>(s.Int(0)), s.Int(1)};
}

// Each insert also drops the codes of all numbers that are more than 24 hours (86,400,000 ms)
// older than the new one. CountPhoneCodes can therefore not be relied on for windows longer than
// that.
void SqliteStore::InsertPhoneCode(const PhoneCodeRecord& c) {
    constexpr std::int64_t kKeepMs = 24LL * 60 * 60 * 1000;
    Transaction([&] {
        Prepare("DELETE FROM phone_codes WHERE created_at < ?").Bind(1, c.createdAt - kKeepMs).Run();
        Prepare("INSERT INTO phone_codes (phone, user_id, code_hash, created_at, expires_at, attempts, used) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)")
            .Bind(1, c.phone)
            .Bind(2, c.userId)
            .Bind(3, c.codeHash)
            .Bind(4, c.createdAt)
            .Bind(5, c.expiresAt)
            .Bind(6, c.attempts)
            .Bind(7, c.used ? 1 : 0)
            .Run();
    });
}

// Picks the newest code by seq, so two codes created in the same millisecond still have an order.
// Used and expired codes are returned too; the caller has to check used, expiresAt and attempts.
std::optional<PhoneCodeRecord> SqliteStore::LatestPhoneCode(const std::string& userId, const std::string& phone) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT seq, code_hash, created_at, expires_at, attempts, used FROM phone_codes "
                     "WHERE user_id = ? AND phone = ? ORDER BY seq DESC LIMIT 1");
    s.Bind(1, userId).Bind(2, phone);
    if (!s.Step()) return std::nullopt;
    PhoneCodeRecord c;
    c.seq = s.Int(0);
    c.phone = phone;
    c.userId = userId;
    c.codeHash = s.Text(1);
    c.createdAt = s.Int(2);
    c.expiresAt = s.Int(3);
    c.attempts = static_cast<int>(s.Int(4));
    c.used = s.Int(5) != 0;
    return c;
}

// Overwrites both fields: attempts is the new total, not an amount to add.
void SqliteStore::SavePhoneCodeState(std::int64_t seq, int attempts, bool used) {
    std::lock_guard lock(mutex_);
    Prepare("UPDATE phone_codes SET attempts = ?, used = ? WHERE seq = ?")
        .Bind(1, attempts)
        .Bind(2, used ? 1 : 0)
        .Bind(3, seq)
        .Run();
}

void SqliteStore::DeletePhoneCode(std::int64_t seq) {
    std::lock_guard lock(mutex_);
    Prepare("DELETE FROM phone_codes WHERE seq = ?").Bind(1, seq).Run();
}

// A row that collides on a unique key is replaced, so verifying again refreshes verified_at
// instead of failing.
void SqliteStore::MarkPhoneVerified(const std::string& userId, const std::string& phone, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Prepare("INSERT OR REPLACE INTO phone_verified (user_id, phone, verified_at) VALUES (?, ?, ?)")
        .Bind(1, userId)
        .Bind(2, phone)
        .Bind(3, now)
        .Run();
}

bool SqliteStore::PhoneVerified(const std::string& userId, const std::string& phone) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT 1 FROM phone_verified WHERE user_id = ? AND phone = ?");
    s.Bind(1, userId).Bind(2, phone);
    return s.Step();
}

// Keeps one pending login per user. The older one is deleted in the same transaction, so its hash
// stops working as soon as the new one is stored.
void SqliteStore::StorePhoneLogin(const std::string& loginHash, const std::string& userId, const std::string& phone,
                                  std::int64_t expiresAt) {
    Transaction([&] {
        Prepare("DELETE FROM phone_logins WHERE user_id = ?").Bind(1, userId).Run();
        Prepare("INSERT INTO phone_logins (login_hash, user_id, phone, expires_at) VALUES (?, ?, ?, ?)")
            .Bind(1, loginHash)
            .Bind(2, userId)
            .Bind(3, phone)
            .Bind(4, expiresAt)
            .Run();
    });
}

// Single use: the row is deleted whether or not it was still valid, and an expired login gives an
// empty result. A login whose expires_at equals now counts as expired, both in the test and in the
// DELETE.
std::optional<PhoneLogin> SqliteStore::TakePhoneLogin(const std::string& loginHash, std::int64_t now) {
    std::optional<PhoneLogin> login;
    Transaction([&] {
        {
            // The inner block destroys the SELECT, which resets it, before the DELETE touches the
            // same table.
            auto s = Prepare("SELECT user_id, phone, expires_at FROM phone_logins WHERE login_hash = ?");
            s.Bind(1, loginHash);
            // Leaves only the lambda. For an unknown hash login stays empty and the sweep of
            // expired rows below is skipped.
            if (!s.Step()) return;
            if (s.Int(2) > now) login = PhoneLogin{s.Text(0), s.Text(1)};
        }
        Prepare("DELETE FROM phone_logins WHERE login_hash = ? OR expires_at <= ?").Bind(1, loginHash).Bind(2, now).Run();
    });
    return login;
}

// Both changes commit together: once the account answers to the new custom id, none of its earlier
// refresh tokens remain.
void SqliteStore::MoveCustomId(const std::string& userId, const std::string& customId) {
    Transaction([&] {
        Prepare("UPDATE accounts SET custom_id = ? WHERE id = ?").Bind(1, customId).Bind(2, userId).Run();
        Prepare("DELETE FROM refresh_tokens WHERE user_id = ?").Bind(1, userId).Run();
    });
}

std::vector<std::string> SqliteStore::UserIdsWithPrefix(const std::string& prefix, int limit) {
    // A range on the primary key: every id that begins with prefix sorts between prefix and prefix + U+10FFFF.
    std::lock_guard lock(mutex_);
    // For the prefix "ab" this takes "ab" and "ab12" but not "ac". The order is by account age, so
    // limit keeps the oldest matches.
    auto s = Prepare("SELECT id FROM accounts WHERE id >= ?1 AND id < ?1 || char(1114111) "
                     "ORDER BY create_time, id LIMIT ?2");
    s.Bind(1, prefix).Bind(2, limit);
    std::vector<std::string> out;
    while (s.Step()) out.push_back(s.Text(0));
    return out;
}

// The first referral stands: an insert that would break a unique key is ignored, and the method
// returns false.
bool SqliteStore::InsertReferral(const std::string& userId, const std::string& referrerId, std::int64_t now) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("INSERT OR IGNORE INTO referrals (user_id, referrer_id, applied_at) VALUES (?, ?, ?)");
    s.Bind(1, userId).Bind(2, referrerId).Bind(3, now).Run();
    // The change count belongs to the connection, so it must be read before the lock is released
    // and another statement runs.
    return s.Changes() == 1;
}

}  // namespace hokm::server
