-- Accounts, sessions, notifications, wallets with their ledger, owned items,
-- the recently-online list and finished matches (PostgreSQL).

CREATE TABLE accounts (
  id            TEXT PRIMARY KEY,
  custom_id     TEXT NOT NULL UNIQUE,
  username      TEXT NOT NULL UNIQUE,
  display_name  TEXT NOT NULL DEFAULT '',
  avatar_url    TEXT NOT NULL DEFAULT '',
  lang_tag      TEXT NOT NULL DEFAULT 'en',
  location      TEXT NOT NULL DEFAULT '',
  timezone      TEXT NOT NULL DEFAULT '',
  create_time   BIGINT NOT NULL,
  update_time   BIGINT NOT NULL
);
-- Prefix ranges on ids compare bytes, as the SQLite store does.
CREATE INDEX accounts_id_bytes ON accounts (id COLLATE "C");
CREATE INDEX accounts_created ON accounts (create_time, id);

-- Refresh tokens are kept only as SHA-256 hashes.
CREATE TABLE refresh_tokens (
  token_hash    TEXT PRIMARY KEY,
  user_id       TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  expires_at    BIGINT NOT NULL
);
CREATE INDEX refresh_tokens_user ON refresh_tokens(user_id);
CREATE INDEX refresh_tokens_expiry ON refresh_tokens(expires_at);

CREATE TABLE notifications (
  seq           BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  id            TEXT NOT NULL UNIQUE,
  user_id       TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  subject       TEXT NOT NULL,
  content       TEXT NOT NULL,
  code          INTEGER NOT NULL,
  sender_id     TEXT NOT NULL DEFAULT '',
  create_time   BIGINT NOT NULL
);
CREATE INDEX notifications_user ON notifications(user_id, seq);

CREATE TABLE wallets (
  user_id           TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
  coins             BIGINT NOT NULL DEFAULT 0 CHECK (coins >= 0),
  bors              BIGINT NOT NULL DEFAULT 0 CHECK (bors >= 0),
  xp                BIGINT NOT NULL DEFAULT 0 CHECK (xp >= 0),
  trophies          BIGINT NOT NULL DEFAULT 0,
  vip_until         BIGINT NOT NULL DEFAULT 0,
  changename        INTEGER NOT NULL DEFAULT 0,
  dayofreward       INTEGER NOT NULL DEFAULT 0,
  last_daily_claim  BIGINT NOT NULL DEFAULT 0,
  daily_credit_day  INTEGER NOT NULL DEFAULT -1
);

-- Every wallet change, with the balances it left; the sums of the deltas equal the balances.
CREATE TABLE wallet_ledger (
  seq           BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  user_id       TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  create_time   BIGINT NOT NULL,
  reason        TEXT NOT NULL,
  reference     TEXT NOT NULL DEFAULT '',
  coins_delta   BIGINT NOT NULL DEFAULT 0,
  bors_delta    BIGINT NOT NULL DEFAULT 0,
  xp_delta      BIGINT NOT NULL DEFAULT 0,
  trophies_delta BIGINT NOT NULL DEFAULT 0,
  vip_delta     BIGINT NOT NULL DEFAULT 0,
  coins_after   BIGINT NOT NULL,
  bors_after    BIGINT NOT NULL
);
CREATE INDEX wallet_ledger_user ON wallet_ledger(user_id, seq);

CREATE TABLE owned_avatars (
  user_id       TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  avatar_id     TEXT NOT NULL,
  seq           BIGINT NOT NULL,
  PRIMARY KEY (user_id, avatar_id)
);

CREATE TABLE owned_cards (
  user_id       TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  design        TEXT NOT NULL,
  seq           BIGINT NOT NULL,
  PRIMARY KEY (user_id, design)
);

-- Designs granted by the server (for example by a daily reward) and not yet saved.
CREATE TABLE card_grants (
  user_id       TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  design        TEXT NOT NULL,
  PRIMARY KEY (user_id, design)
);

CREATE TABLE recent_online (
  user_id       TEXT PRIMARY KEY,
  seq           BIGINT NOT NULL
);
CREATE INDEX recent_online_seq ON recent_online(seq);
CREATE SEQUENCE recent_online_order;

CREATE TABLE match_results (
  seq           BIGINT GENERATED ALWAYS AS IDENTITY,
  match_id      TEXT PRIMARY KEY,
  stake         INTEGER NOT NULL,
  round_count   INTEGER NOT NULL,
  user1         TEXT NOT NULL,
  user2         TEXT NOT NULL,
  user3         TEXT NOT NULL,
  user4         TEXT NOT NULL,
  winning_team  INTEGER NOT NULL,
  score_a       INTEGER NOT NULL,
  score_b       INTEGER NOT NULL,
  resigned      INTEGER NOT NULL,
  finish_time   BIGINT NOT NULL
);

-- One row per (match, player) once end_game has paid it.
CREATE TABLE match_settlements (
  match_id      TEXT NOT NULL REFERENCES match_results(match_id),
  user_id       TEXT NOT NULL,
  settle_time   BIGINT NOT NULL,
  PRIMARY KEY (match_id, user_id)
);

-- A player's finished matches, newest first, for settlement.
CREATE TABLE match_players (
  match_id      TEXT NOT NULL REFERENCES match_results(match_id),
  user_id       TEXT NOT NULL,
  place         INTEGER NOT NULL,
  finish_time   BIGINT NOT NULL,
  PRIMARY KEY (match_id, user_id)
);
CREATE INDEX match_players_user ON match_players(user_id, finish_time);
