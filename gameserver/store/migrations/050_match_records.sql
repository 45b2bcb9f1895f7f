-- The record of each finished match (every round's seed and hokm, every card with its seat and
-- time), written in the transaction that settles it, so a replay reads what settlement used.
-- summary is the record without its rounds, for the list of a player's last matches.
CREATE TABLE match_records (
  match_id      TEXT PRIMARY KEY REFERENCES match_results(match_id),
  record        TEXT NOT NULL,
  summary       TEXT NOT NULL
);
