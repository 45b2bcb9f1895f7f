-- Friends (one edge per direction), stored chat messages and leaderboard records.

CREATE TABLE friends (
  user_id       TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  friend_id     TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  state         INTEGER NOT NULL CHECK (state BETWEEN 0 AND 3),
  update_time   BIGINT NOT NULL,
  PRIMARY KEY (user_id, friend_id)
);
CREATE INDEX friends_friend ON friends(friend_id);

-- Messages outlive their sender's account: the history of the others stays whole.
CREATE TABLE channel_messages (
  seq           BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  id            TEXT NOT NULL UNIQUE,
  channel_id    TEXT NOT NULL,
  sender_id     TEXT NOT NULL,
  username      TEXT NOT NULL,
  content       TEXT NOT NULL,
  create_time   BIGINT NOT NULL
);
CREATE INDEX channel_messages_channel ON channel_messages(channel_id, seq);

-- One row per board, period (its start, ms) and owner.
CREATE TABLE leaderboard_records (
  board         TEXT NOT NULL,
  period_start  BIGINT NOT NULL,
  owner_id      TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  score         BIGINT NOT NULL,
  num_score     BIGINT NOT NULL,
  create_time   BIGINT NOT NULL,
  update_time   BIGINT NOT NULL,
  PRIMARY KEY (board, period_start, owner_id)
);
CREATE INDEX leaderboard_rank ON leaderboard_records(board, period_start, score DESC, update_time, owner_id COLLATE "C");
CREATE INDEX leaderboard_owner ON leaderboard_records(owner_id);

-- How many owners hold each score, kept by triggers whatever changes a record (account
-- deletion included): a rank is the owners above plus the ties ahead, without counting
-- every record above.
CREATE TABLE leaderboard_score_counts (
  board         TEXT NOT NULL,
  period_start  BIGINT NOT NULL,
  score         BIGINT NOT NULL,
  owners        BIGINT NOT NULL,
  PRIMARY KEY (board, period_start, score)
);

CREATE FUNCTION leaderboard_count_add(b TEXT, p BIGINT, s BIGINT) RETURNS void LANGUAGE sql AS $$
  INSERT INTO leaderboard_score_counts (board, period_start, score, owners) VALUES (b, p, s, 1)
    ON CONFLICT (board, period_start, score) DO UPDATE SET owners = leaderboard_score_counts.owners + 1;
$$;

CREATE FUNCTION leaderboard_count_remove(b TEXT, p BIGINT, s BIGINT) RETURNS void LANGUAGE sql AS $$
  UPDATE leaderboard_score_counts SET owners = owners - 1 WHERE board = b AND period_start = p AND score = s;
  DELETE FROM leaderboard_score_counts WHERE board = b AND period_start = p AND score = s AND owners = 0;
$$;

CREATE FUNCTION leaderboard_counts_follow() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    PERFORM leaderboard_count_remove(OLD.board, OLD.period_start, OLD.score);
  END IF;
  IF TG_OP IN ('INSERT', 'UPDATE') THEN
    PERFORM leaderboard_count_add(NEW.board, NEW.period_start, NEW.score);
  END IF;
  RETURN NULL;
END;
$$;

CREATE TRIGGER leaderboard_record_added AFTER INSERT ON leaderboard_records
  FOR EACH ROW EXECUTE FUNCTION leaderboard_counts_follow();
CREATE TRIGGER leaderboard_record_rescored AFTER UPDATE OF score ON leaderboard_records
  FOR EACH ROW WHEN (OLD.score <> NEW.score) EXECUTE FUNCTION leaderboard_counts_follow();
CREATE TRIGGER leaderboard_record_removed AFTER DELETE ON leaderboard_records
  FOR EACH ROW EXECUTE FUNCTION leaderboard_counts_follow();

CREATE INDEX notifications_sender ON notifications(user_id, sender_id, code);
