// The SQLite store's match records (migration 050): read by the player who played the match.
#include "gameserver/store/SqliteStore.h"

namespace hokm::server {

// Newest match first; rowid settles equal finish times in favour of the later row. The text field
// holds the short summary here, while MatchRecordFor puts the full record in it.
std::vector<StoredMatchRecord> SqliteStore::RecentMatchSummaries(const std::string& userId, int limit) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT p.match_id, r.summary, p.place, p.finish_time FROM match_players p "
                     "JOIN match_records r ON r.match_id = p.match_id WHERE p.user_id = ? "
                     "ORDER BY p.finish_time DESC, p.rowid DESC LIMIT ?");
    s.Bind(1, userId).Bind(2, limit);
    std::vector<StoredMatchRecord> rows;
    while (s.Step()) rows.push_back({s.Text(0), s.Text(1), static_cast<int>(s.Int(2)), s.Int(3)});
    return rows;
}

// The lookup goes through match_players with both ids, so a user who did not play gets nullopt,
// the same answer as for an unknown match. The place returned is that of the user who asked.
std::optional<StoredMatchRecord> SqliteStore::MatchRecordFor(const std::string& matchId, const std::string& userId) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT p.match_id, r.record, p.place, p.finish_time FROM match_players p "
                     "JOIN match_records r ON r.match_id = p.match_id WHERE p.match_id = ? AND p.user_id = ?");
    s.Bind(1, matchId).Bind(2, userId);
    if (!s.Step()) return std::nullopt;
    return StoredMatchRecord{s.Text(0), s.Text(1), static_cast<int>(s.Int(2)), s.Int(3)};
}

}  // namespace hokm::server
