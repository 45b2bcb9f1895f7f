// The PostgreSQL store's match records (migration 050): read by the player who played the match.
#include "gameserver/store/PostgresStore.h"

namespace hokm::server {

std::vector<StoredMatchRecord> PostgresStore::RecentMatchSummaries(const std::string& userId, int limit) {
    const auto result = Run("SELECT p.match_id, r.summary, p.place, p.finish_time FROM match_players p "
                            "JOIN match_records r ON r.match_id = p.match_id WHERE p.user_id = $1 "
                            "ORDER BY p.finish_time DESC, p.match_id DESC LIMIT $2::int",
                            {userId, limit});
    std::vector<StoredMatchRecord> rows;
    for (int row = 0; row < result.Rows(); ++row) {
        rows.push_back({result.Text(row, 0), result.Text(row, 1), static_cast<int>(result.Int(row, 2)), result.Int(row, 3)});
    }
    return rows;
}

std::optional<StoredMatchRecord> PostgresStore::MatchRecordFor(const std::string& matchId, const std::string& userId) {
    const auto result = Run("SELECT p.match_id, r.record, p.place, p.finish_time FROM match_players p "
                            "JOIN match_records r ON r.match_id = p.match_id WHERE p.match_id = $1 AND p.user_id = $2",
                            {matchId, userId});
    if (result.Rows() == 0) return std::nullopt;
    return StoredMatchRecord{result.Text(0, 0), result.Text(0, 1), static_cast<int>(result.Int(0, 2)), result.Int(0, 3)};
}

}  // namespace hokm::server
