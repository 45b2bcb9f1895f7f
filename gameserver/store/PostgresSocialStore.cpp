// PostgresStore: friends, channel messages and leaderboard records.
#include <algorithm>
#include <limits>
#include <tuple>

#include <nlohmann/json.hpp>

#include "gameserver/store/PostgresStore.h"

namespace hokm::server {

namespace {
constexpr const char* kAccountColumns =
    "a.id, a.custom_id, a.username, a.display_name, a.avatar_url, a.lang_tag, a.location, a.timezone, "
    "a.create_time, a.update_time";
constexpr const char* kRecordColumns =
    "l.owner_id, a.username, l.score, l.num_score, l.create_time, l.update_time";
// The advisory lock leaderboard writers take turns on (any number no other lock uses).
constexpr std::int64_t kLeaderboardWriteLock = 0x686f6b6d4c42;
}  // namespace

std::optional<int> PostgresStore::FriendState(const std::string& userId, const std::string& friendId) {
    const auto r = Run("SELECT state FROM friends WHERE user_id = $1 AND friend_id = $2", {userId, friendId});
    if (r.Rows() == 0) return std::nullopt;
    return static_cast<int>(r.Int(0, 0));
}

void PostgresStore::SetFriendState(const std::string& userId, const std::string& friendId, int state,
                                   std::int64_t now) {
    Run("INSERT INTO friends (user_id, friend_id, state, update_time) VALUES ($1, $2, $3::int, $4::bigint) "
        "ON CONFLICT (user_id, friend_id) DO UPDATE SET state = EXCLUDED.state, update_time = EXCLUDED.update_time",
        {userId, friendId, state, now});
}

void PostgresStore::DeleteFriendEdge(const std::string& userId, const std::string& friendId) {
    Run("DELETE FROM friends WHERE user_id = $1 AND friend_id = $2", {userId, friendId});
}

std::size_t PostgresStore::CountFriendEntries(const std::string& userId) {
    return static_cast<std::size_t>(Run("SELECT COUNT(*) FROM friends WHERE user_id = $1", {userId}).Int(0, 0));
}

std::vector<FriendEntry> PostgresStore::ListFriends(const std::string& userId, std::optional<int> state, int limit,
                                                    std::int64_t offset) {
    static const std::string sql =
        std::string("SELECT ") + kAccountColumns +
        ", f.state, f.update_time FROM friends f JOIN accounts a ON a.id = f.friend_id "
        "WHERE f.user_id = $1 AND ($2::int < 0 OR f.state = $2::int) "
        "ORDER BY CASE f.state WHEN 2 THEN 0 WHEN 1 THEN 1 WHEN 0 THEN 2 ELSE 3 END, "
        "f.update_time DESC, f.friend_id COLLATE \"C\" LIMIT $3::bigint OFFSET $4::bigint";
    const auto r = Run(sql.c_str(), {userId, state.value_or(-1), limit, offset});
    std::vector<FriendEntry> out;
    for (int row = 0; row < r.Rows(); ++row)
        out.push_back({ReadAccount(r, row), static_cast<int>(r.Int(row, 10)), r.Int(row, 11)});
    return out;
}

bool PostgresStore::HasNotificationFrom(const std::string& userId, const std::string& senderId, int code) {
    return Run("SELECT 1 FROM notifications WHERE user_id = $1 AND sender_id = $2 AND code = $3::int LIMIT 1",
               {userId, senderId, code})
               .Rows() > 0;
}

int PostgresStore::DeleteNotificationsFrom(const std::string& userId, const std::string& senderId, int code) {
    return Run("DELETE FROM notifications WHERE user_id = $1 AND sender_id = $2 AND code = $3::int",
               {userId, senderId, code})
        .Affected();
}

void PostgresStore::InsertChannelMessage(ChannelMessageRecord& m) {
    const auto r = Run("INSERT INTO channel_messages (id, channel_id, sender_id, username, content, create_time) "
                       "VALUES ($1, $2, $3, $4, $5, $6::bigint) RETURNING seq",
                       {m.id, m.channelId, m.senderId, m.username, m.content, m.createTime});
    if (r.Rows() > 0) m.seq = r.Int(0, 0);
}

std::vector<ChannelMessageRecord> PostgresStore::ListChannelMessages(const std::string& channelId, int limit,
                                                                     bool forward, std::int64_t fromSeq) {
    const std::int64_t from = fromSeq > 0 || forward ? fromSeq : std::numeric_limits<std::int64_t>::max();
    const auto r = forward ? Run("SELECT seq, id, channel_id, sender_id, username, content, create_time FROM "
                                 "channel_messages WHERE channel_id = $1 AND seq > $2::bigint ORDER BY seq LIMIT $3::bigint",
                                 {channelId, from, limit})
                           : Run("SELECT seq, id, channel_id, sender_id, username, content, create_time FROM "
                                 "channel_messages WHERE channel_id = $1 AND seq < $2::bigint ORDER BY seq DESC "
                                 "LIMIT $3::bigint",
                                 {channelId, from, limit});
    std::vector<ChannelMessageRecord> out;
    for (int row = 0; row < r.Rows(); ++row)
        out.push_back({r.Int(row, 0), r.Text(row, 1), r.Text(row, 2), r.Text(row, 3), r.Text(row, 4), r.Text(row, 5),
                       r.Int(row, 6)});
    return out;
}

void PostgresStore::DeleteChannelMessages(const std::string& channelId) {
    Run("DELETE FROM channel_messages WHERE channel_id = $1", {channelId});
}

void PostgresStore::AddLeaderboardScores(const std::string& ownerId, const std::vector<LeaderboardScore>& scores,
                                         std::int64_t now) {
    Transaction([&] {
        // Every settlement moves the shared score-count rows, in an order the scores set:
        // writers on several servers would deadlock there, each deadlock holding a server's
        // ledger for PostgreSQL's deadlock timeout. They take turns instead, until commit.
        TakeLeaderboardTurn();
        for (const LeaderboardScore& score : scores) {
            // Only accounts are ranked; the time moves only with the score (see the SQLite store).
            Run("INSERT INTO leaderboard_records AS l (board, period_start, owner_id, score, num_score, create_time, "
                "update_time) SELECT $1, $2::bigint, $3, GREATEST(0, $4::bigint), 1, $5::bigint, $5::bigint "
                "WHERE EXISTS (SELECT 1 FROM accounts WHERE id = $3) "
                "ON CONFLICT (board, period_start, owner_id) DO UPDATE SET "
                "update_time = CASE WHEN GREATEST(0, l.score + $4::bigint) <> l.score THEN $5::bigint "
                "ELSE l.update_time END, score = GREATEST(0, l.score + $4::bigint), num_score = l.num_score + 1",
                {score.board, score.periodStart, ownerId, score.delta, now});
        }
    });
}

void PostgresStore::TakeLeaderboardTurn() { Run("SELECT pg_advisory_xact_lock($1::bigint)", {kLeaderboardWriteLock}); }

LeaderboardRecord PostgresStore::ReadLeaderboardRecord(const PgResult& r, int row) {
    return {r.Text(row, 0), r.Text(row, 1), r.Int(row, 2), r.Int(row, 3), r.Int(row, 4), r.Int(row, 5)};
}

std::vector<LeaderboardRecord> PostgresStore::LeaderboardTop(const std::string& board, std::int64_t periodStart,
                                                             int limit, std::int64_t offset) {
    static const std::string sql = std::string("SELECT ") + kRecordColumns +
                                   " FROM leaderboard_records l JOIN accounts a ON a.id = l.owner_id "
                                   "WHERE l.board = $1 AND l.period_start = $2::bigint "
                                   "ORDER BY l.score DESC, l.update_time, l.owner_id COLLATE \"C\" "
                                   "LIMIT $3::bigint OFFSET $4::bigint";
    const auto r = Run(sql.c_str(), {board, periodStart, limit, offset});
    std::vector<LeaderboardRecord> out;
    for (int row = 0; row < r.Rows(); ++row) out.push_back(ReadLeaderboardRecord(r, row));
    return out;
}

std::vector<LeaderboardRecord> PostgresStore::LeaderboardRecordsOf(const std::string& board, std::int64_t periodStart,
                                                                   const std::vector<std::string>& ownerIds) {
    static const std::string sql = std::string("SELECT ") + kRecordColumns +
                                   " FROM leaderboard_records l JOIN accounts a ON a.id = l.owner_id "
                                   "WHERE l.board = $1 AND l.period_start = $2::bigint AND "
                                   "l.owner_id IN (SELECT jsonb_array_elements_text($3::jsonb))";
    const auto r = Run(sql.c_str(), {board, periodStart, nlohmann::json(ownerIds).dump()});
    std::vector<LeaderboardRecord> out;
    for (int row = 0; row < r.Rows(); ++row) out.push_back(ReadLeaderboardRecord(r, row));
    std::sort(out.begin(), out.end(), [](const LeaderboardRecord& a, const LeaderboardRecord& b) {
        return std::tie(b.score, a.updateTime, a.ownerId) < std::tie(a.score, b.updateTime, b.ownerId);
    });
    return out;
}

std::int64_t PostgresStore::LeaderboardRank(const std::string& board, std::int64_t periodStart,
                                            const LeaderboardRecord& r) {
    return Run("SELECT (SELECT COALESCE(SUM(owners), 0) FROM leaderboard_score_counts WHERE board = $1 AND "
               "period_start = $2::bigint AND score > $3::bigint) + (SELECT COUNT(*) FROM leaderboard_records WHERE "
               "board = $1 AND period_start = $2::bigint AND score = $3::bigint AND (update_time < $4::bigint OR "
               "(update_time = $4::bigint AND owner_id COLLATE \"C\" < $5)))",
               {board, periodStart, r.score, r.updateTime, r.ownerId})
               .Int(0, 0) +
           1;
}

std::int64_t PostgresStore::LeaderboardSize(const std::string& board, std::int64_t periodStart) {
    return Run("SELECT COALESCE(SUM(owners), 0) FROM leaderboard_score_counts WHERE board = $1 AND "
               "period_start = $2::bigint",
               {board, periodStart})
        .Int(0, 0);
}

}  // namespace hokm::server
