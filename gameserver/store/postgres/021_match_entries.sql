-- Entry fees admit exactly one match each, and the server settles every match itself.

-- A fee paid through start_game before its match: the next admission with that fee uses it.
CREATE TABLE held_entries (
  seq           BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  user_id       TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  fee           BIGINT NOT NULL CHECK (fee > 0),
  create_time   BIGINT NOT NULL
);
CREATE INDEX held_entries_user ON held_entries(user_id, fee);

-- A human's seat in a match from its admission on: the fee it paid, then how the match
-- ended for it (settled with its outcome, or refunded when the match could not finish).
CREATE TABLE match_entries (
  seq           BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  match_id      TEXT NOT NULL,
  user_id       TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  fee           BIGINT NOT NULL CHECK (fee >= 0),
  acknowledged  INTEGER NOT NULL DEFAULT 0,  -- a start_game has answered for this fee
  state         TEXT NOT NULL DEFAULT 'open' CHECK (state IN ('open', 'settled', 'refunded')),
  won           INTEGER NOT NULL DEFAULT 0,
  coins_after   BIGINT NOT NULL DEFAULT 0,
  admit_time    BIGINT NOT NULL,
  close_time    BIGINT NOT NULL DEFAULT 0,
  UNIQUE (match_id, user_id)
);
CREATE INDEX match_entries_user ON match_entries(user_id, seq);

-- The entry credit of the old scheme admitted nothing by itself: give it back.
INSERT INTO wallet_ledger (user_id, create_time, reason, reference, coins_delta, coins_after, bors_after)
  SELECT user_id, (EXTRACT(EPOCH FROM now()) * 1000)::BIGINT, 'entry_refund', 'entry_credit',
         entry_credit, coins + entry_credit, bors
  FROM wallets WHERE entry_credit > 0;
UPDATE wallets SET coins = coins + entry_credit, entry_credit = 0 WHERE entry_credit > 0;

-- Settlement is now match_entries' close; the ledger rows of old settlements keep their match ids.
DROP TABLE match_settlements;
