-- Phone verification codes (hashed), verified numbers, pending device moves, and applied referral codes.

-- One row per code sent; only the newest of an account and number can be checked.
CREATE TABLE phone_codes (
  seq           BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  phone         TEXT NOT NULL,
  user_id       TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  code_hash     TEXT NOT NULL,
  created_at    BIGINT NOT NULL,
  expires_at    BIGINT NOT NULL,
  attempts      INTEGER NOT NULL DEFAULT 0,
  used          INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX phone_codes_phone ON phone_codes(phone, created_at);
CREATE INDEX phone_codes_user ON phone_codes(user_id, phone, seq);
CREATE INDEX phone_codes_created ON phone_codes(created_at);

-- Numbers an account has proved it holds; only these may become its user name.
CREATE TABLE phone_verified (
  user_id       TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  phone         TEXT NOT NULL,
  verified_at   BIGINT NOT NULL,
  PRIMARY KEY (user_id, phone)
);

-- A login id handed to the device that verified the number another account holds; kept only as a
-- SHA-256 hash. The first authentication with it moves that account to the device.
CREATE TABLE phone_logins (
  login_hash    TEXT PRIMARY KEY,
  user_id       TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  phone         TEXT NOT NULL,
  expires_at    BIGINT NOT NULL
);
CREATE INDEX phone_logins_user ON phone_logins(user_id);

-- At most one applied referral code per account.
CREATE TABLE referrals (
  user_id       TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
  referrer_id   TEXT NOT NULL,
  applied_at    BIGINT NOT NULL
);
