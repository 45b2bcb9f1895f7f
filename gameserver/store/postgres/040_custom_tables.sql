-- Custom tables while they are open (they survive a restart of the server), the fees
-- of private tables, and the gifts of matches paired with the client's own debit.

CREATE TABLE custom_tables (
  table_id        TEXT PRIMARY KEY,
  host_id         TEXT NOT NULL,
  host_name       TEXT NOT NULL,
  entrance_price  BIGINT NOT NULL CHECK (entrance_price >= 0),
  round_count     INTEGER NOT NULL,
  reward          BIGINT NOT NULL CHECK (reward >= 0),
  lvl             INTEGER NOT NULL,
  is_public       INTEGER NOT NULL,
  can_bor         INTEGER NOT NULL,
  chat            INTEGER NOT NULL,
  emoji           INTEGER NOT NULL,
  card_design     INTEGER NOT NULL,
  created_at      BIGINT NOT NULL,
  slots           TEXT NOT NULL  -- JSON array of four slots: {"user_id", "username"} or null
);

-- A private table's fee, taken when the table is made. `acknowledged`: a start_game
-- of that amount has answered for it, so the client's own charge takes nothing more.
CREATE TABLE table_fees (
  seq           BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  user_id       TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  table_id      TEXT NOT NULL,
  fee           BIGINT NOT NULL CHECK (fee > 0),
  acknowledged  INTEGER NOT NULL DEFAULT 0,
  create_time   BIGINT NOT NULL
);
CREATE INDEX table_fees_user ON table_fees(user_id, acknowledged, fee);

-- One side of a gift's payment waiting for the other: 'charged' when the server took a
-- relayed gift's price (the client's update_wallet for it then takes nothing), 'debited'
-- when the client's update_wallet came first (the gift then takes nothing).
CREATE TABLE gift_payments (
  seq           BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  user_id       TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  price         BIGINT NOT NULL CHECK (price > 0),
  kind          TEXT NOT NULL CHECK (kind IN ('charged', 'debited')),
  match_id      TEXT NOT NULL DEFAULT '',
  create_time   BIGINT NOT NULL
);
CREATE INDEX gift_payments_user ON gift_payments(user_id, kind, price);
