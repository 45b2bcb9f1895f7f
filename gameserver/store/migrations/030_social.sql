-- Friends (one edge per direction), stored chat messages and leaderboard records.

CREATE TABLE friends (
  user_id       TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  friend_id     TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  state         INTEGER NOT NULL CHECK (state BETWEEN 0 AND 3),
  update_time   INTEGER NOT NULL,
  PRIMARY KEY (user_id, friend_id)
);
CREATE INDEX friends_friend ON friends(friend_id);

-- Messages outlive their sender's account: the history of the others stays whole.
CREATE TABLE channel_messages (
  seq           INTEGER PRIMARY KEY AUTOINCREMENT,
  id            TEXT NOT NULL UNIQUE,
  channel_id    TEXT NOT NULL,
  sender_id     TEXT NOT NULL,
  username      TEXT NOT NULL,
  content       TEXT NOT NULL,
  create_time   INTEGER NOT NULL
);
CREATE INDEX channel_messages_channel ON channel_messages(channel_id, seq);

-- One row per board, period (its start, ms) and owner.
CREATE TABLE leaderboard_records (
  board         TEXT NOT NULL,
  period_start  INTEGER NOT NULL,
  owner_id      TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  score         INTEGER NOT NULL,
  num_score     INTEGER NOT NULL,
  create_time   INTEGER NOT NULL,
  update_time   INTEGER NOT NULL,
  PRIMARY KEY (board, period_start, owner_id)
);
CREATE INDEX leaderboard_rank ON leaderboard_records(board, period_start, score DESC, update_time, owner_id);
CREATE INDEX leaderboard_owner ON leaderboard_records(owner_id);

-- How many owners hold each score, kept by triggers whatever changes a record (account
-- deletion included): a rank is the owners above plus the ties ahead, without counting
-- every record above.
CREATE TABLE leaderboard_score_counts (
  board         TEXT NOT NULL,
  period_start  INTEGER NOT NULL,
  score         INTEGER NOT NULL,
  owners        INTEGER NOT NULL,
  PRIMARY KEY (board, period_start, score)
) WITHOUT ROWID;

CREATE TRIGGER leaderboard_record_added AFTER INSERT ON leaderboard_records BEGIN
  INSERT INTO leaderboard_score_counts (board, period_start, score, owners)
    VALUES (NEW.board, NEW.period_start, NEW.score, 1)
    ON CONFLICT (board, period_start, score) DO UPDATE SET owners = owners + 1;
END;

CREATE TRIGGER leaderboard_record_rescored AFTER UPDATE OF score ON leaderboard_records
WHEN OLD.score <> NEW.score BEGIN
  UPDATE leaderboard_score_counts SET owners = owners - 1
    WHERE board = OLD.board AND period_start = OLD.period_start AND score = OLD.score;
  DELETE FROM leaderboard_score_counts
    WHERE board = OLD.board AND period_start = OLD.period_start AND score = OLD.score AND owners = 0;
  INSERT INTO leaderboard_score_counts (board, period_start, score, owners)
    VALUES (NEW.board, NEW.period_start, NEW.score, 1)
    ON CONFLICT (board, period_start, score) DO UPDATE SET owners = owners + 1;
END;

CREATE TRIGGER leaderboard_record_removed AFTER DELETE ON leaderboard_records BEGIN
  UPDATE leaderboard_score_counts SET owners = owners - 1
    WHERE board = OLD.board AND period_start = OLD.period_start AND score = OLD.score;
  DELETE FROM leaderboard_score_counts
    WHERE board = OLD.board AND period_start = OLD.period_start AND score = OLD.score AND owners = 0;
END;

CREATE INDEX notifications_sender ON notifications(user_id, sender_id, code);
