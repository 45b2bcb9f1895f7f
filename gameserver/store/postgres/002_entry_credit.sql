-- Entry fees paid through start_game and not yet used by a settled match.
ALTER TABLE wallets ADD COLUMN entry_credit BIGINT NOT NULL DEFAULT 0;
