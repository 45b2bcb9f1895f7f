// SqliteStore: friends, channel messages and leaderboard records.
#include <algorithm>
#include <limits>
#include <tuple>

#include <nlohmann/json.hpp>

#include "gameserver/store/SqliteStore.h"

namespace hokm::server {

namespace {
// The friend query appends its own columns after these ten, so they start at index 10. Adding or
// removing a column here shifts the indexes read in ListFriends.
constexpr const char* kAccountColumns =
    "a.id, a.custom_id, a.username, a.display_name, a.avatar_url, a.lang_tag, a.location, a.timezone, "
    "a.create_time, a.update_time";
}  // namespace

// Reads one direction only: the state as userId sees it. nullopt means no entry, which differs
// from 0, the state for friends.
std::optional<int> SqliteStore::FriendState(const std::string& userId, const std::string& friendId) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT state FROM friends WHERE user_id = ? AND friend_id = ?");
    s.Bind(1, userId).Bind(2, friendId);
    if (!s.Step()) return std::nullopt;
    return static_cast<int>(s.Int(0));
}

// Writes only userId's side of the relation. The friend's side is a separate row and needs its own
// call with the ids swapped.
void SqliteStore::SetFriendState(const std::string& userId, const std::string& friendId, int state,
                                 std::int64_t now) {
    std::lock_guard lock(mutex_);
    Prepare("INSERT INTO friends (user_id, friend_id, state, update_time) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (user_id, friend_id) DO UPDATE SET state = excluded.state, update_time = excluded.update_time")
        .Bind(1, userId)
        .Bind(2, friendId)
        .Bind(3, state)
        .Bind(4, now)
        .Run();
}

// Removes one direction; the reverse row, if there is one, stays.
void SqliteStore::DeleteFriendEdge(const std::string& userId, const std::string& friendId) {
    std::lock_guard lock(mutex_);
    Prepare("DELETE FROM friends WHERE user_id = ? AND friend_id = ?").Bind(1, userId).Bind(2, friendId).Run();
}

// Counts entries in every state, so requests and blocked users are included along with friends.
std::size_t SqliteStore::CountFriendEntries(const std::string& userId) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT COUNT(*) FROM friends WHERE user_id = ?");
    s.Bind(1, userId);
    s.Step();
    return static_cast<std::size_t>(s.Int(0));
}

// Without a state, -1 is bound and switches the filter off, which works because real states start
// at 0. Requests received come first, then requests sent, friends and blocked users, with the
// latest change first in each group. The join leaves out entries whose account no longer exists,
// so the list can be shorter than CountFriendEntries.
std::vector<FriendEntry> SqliteStore::ListFriends(const std::string& userId, std::optional<int> state, int limit,
                                                  std::int64_t offset) {
    static const std::string sql = std::string("SELECT ") + kAccountColumns +
                                   ", f.state, f.update_time FROM friends f JOIN accounts a ON a.id = f.friend_id "
                                   "WHERE f.user_id = ?1 AND (?2 < 0 OR f.state = ?2) "
                                   "ORDER BY CASE f.state WHEN 2 THEN 0 WHEN 1 THEN 1 WHEN 0 THEN 2 ELSE 3 END, "
                                   "f.update_time DESC, f.friend_id LIMIT ?3 OFFSET ?4";
    std::lock_guard lock(mutex_);
    auto s = Prepare(sql.c_str());
    s.Bind(1, userId).Bind(2, state.value_or(-1)).Bind(3, limit).Bind(4, offset);
    std::vector<FriendEntry> out;
    while (s.Step()) out.push_back({ReadAccount(s), static_cast<int>(s.Int(10)), s.Int(11)});
    return out;
}

bool SqliteStore::HasNotificationFrom(const std::string& userId, const std::string& senderId, int code) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT 1 FROM notifications WHERE user_id = ? AND sender_id = ? AND code = ? LIMIT 1");
    s.Bind(1, userId).Bind(2, senderId).Bind(3, code);
    return s.Step();
}

// Returns how many rows were removed, read while the lock still keeps other statements off the
// connection.
int SqliteStore::DeleteNotificationsFrom(const std::string& userId, const std::string& senderId, int code) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("DELETE FROM notifications WHERE user_id = ? AND sender_id = ? AND code = ?");
    s.Bind(1, userId).Bind(2, senderId).Bind(3, code).Run();
    return s.Changes();
}

// The database assigns seq, and RETURNING hands it back in the same statement, so m can serve as a
// paging position at once.
void SqliteStore::InsertChannelMessage(ChannelMessageRecord& m) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("INSERT INTO channel_messages (id, channel_id, sender_id, username, content, create_time) "
                     "VALUES (?, ?, ?, ?, ?, ?) RETURNING seq");
    s.Bind(1, m.id).Bind(2, m.channelId).Bind(3, m.senderId).Bind(4, m.username).Bind(5, m.content).Bind(6, m.createTime);
    if (s.Step()) m.seq = s.Int(0);
}

// Pages by seq and leaves out fromSeq itself. Forward gives older to newer, backward newer to
// older. With messages 1 to 5 and limit 2, backward from 0 gives 5 and 4, backward from 4 gives 3
// and 2, and forward from 2 gives 3 and 4.
std::vector<ChannelMessageRecord> SqliteStore::ListChannelMessages(const std::string& channelId, int limit,
                                                                   bool forward, std::int64_t fromSeq) {
    std::lock_guard lock(mutex_);
    auto s = forward ? Prepare("SELECT seq, id, channel_id, sender_id, username, content, create_time "
                               "FROM channel_messages WHERE channel_id = ? AND seq > ? ORDER BY seq LIMIT ?")
                     : Prepare("SELECT seq, id, channel_id, sender_id, username, content, create_time "
                               "FROM channel_messages WHERE channel_id = ? AND seq < ? ORDER BY seq DESC LIMIT ?");
    // Going backward, 0 or less means start at the newest message. Bound as it is, it would ask
    // for seq < 0 and find nothing, so the largest integer takes its place. Going forward, 0
    // already starts at the first message.
    const std::int64_t from = fromSeq > 0 || forward ? fromSeq : std::numeric_limits<std::int64_t>::max();
    s.Bind(1, channelId).Bind(2, from).Bind(3, limit);
    std::vector<ChannelMessageRecord> out;
    while (s.Step()) out.push_back({s.Int(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), s.Text(5), s.Int(6)});
    return out;
}

void SqliteStore::DeleteChannelMessages(const std::string& channelId) {
    std::lock_guard lock(mutex_);
    Prepare("DELETE FROM channel_messages WHERE channel_id = ?").Bind(1, channelId).Run();
}

// Applies all scores or none. A score never drops below 0: 10 with a delta of -25 becomes 0 and
// update_time moves. A second -25 leaves it at 0, so the time stays, but num_score still goes up.
// The right-hand sides of the UPDATE see the old row, so the time test compares against the score
// before the change.
void SqliteStore::AddLeaderboardScores(const std::string& ownerId, const std::vector<LeaderboardScore>& scores,
                                       std::int64_t now) {
    Transaction([&] {
        for (const LeaderboardScore& score : scores) {
            // Only accounts are ranked: a computer player's or a deleted account's seat adds nothing.
            // The time moves only with the score: among equal scores, whoever got there first ranks higher.
            Prepare("INSERT INTO leaderboard_records (board, period_start, owner_id, score, num_score, create_time, "
                    "update_time) SELECT ?1, ?2, ?3, MAX(0, ?4), 1, ?5, ?5 "
                    "WHERE EXISTS (SELECT 1 FROM accounts WHERE id = ?3) "
                    "ON CONFLICT (board, period_start, owner_id) DO UPDATE SET "
                    "update_time = CASE WHEN MAX(0, score + ?4) <> score THEN ?5 ELSE update_time END, "
                    "score = MAX(0, score + ?4), num_score = num_score + 1")
                .Bind(1, score.board)
                .Bind(2, score.periodStart)
                .Bind(3, ownerId)
                .Bind(4, score.delta)
                .Bind(5, now)
                .Run();
        }
    });
}

// Expects the six columns in the order that LeaderboardTop and LeaderboardRecordsOf select them.
LeaderboardRecord SqliteStore::ReadLeaderboardRecord(const SqliteStatement& s) {
    return {s.Text(0), s.Text(1), s.Int(2), s.Int(3), s.Int(4), s.Int(5)};
}

// Ranks by higher score, then earlier update_time, then owner id. LeaderboardRecordsOf and
// LeaderboardRank repeat this order, and the three must change together or ranks will disagree
// with the listed positions.
std::vector<LeaderboardRecord> SqliteStore::LeaderboardTop(const std::string& board, std::int64_t periodStart,
                                                           int limit, std::int64_t offset) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT l.owner_id, a.username, l.score, l.num_score, l.create_time, l.update_time "
                     "FROM leaderboard_records l JOIN accounts a ON a.id = l.owner_id "
                     "WHERE l.board = ? AND l.period_start = ? "
                     "ORDER BY l.score DESC, l.update_time, l.owner_id LIMIT ? OFFSET ?");
    s.Bind(1, board).Bind(2, periodStart).Bind(3, limit).Bind(4, offset);
    std::vector<LeaderboardRecord> out;
    while (s.Step()) out.push_back(ReadLeaderboardRecord(s));
    return out;
}

std::vector<LeaderboardRecord> SqliteStore::LeaderboardRecordsOf(const std::string& board, std::int64_t periodStart,
                                                                 const std::vector<std::string>& ownerIds) {
    std::lock_guard lock(mutex_);
    // Owner by owner through the primary key: the planner would rather walk the whole board's rank index.
    auto s = Prepare("SELECT l.owner_id, a.username, l.score, l.num_score, l.create_time, l.update_time "
                     "FROM (SELECT DISTINCT value FROM json_each(?3)) j CROSS JOIN leaderboard_records l "
                     "CROSS JOIN accounts a WHERE l.board = ?1 AND l.period_start = ?2 AND l.owner_id = j.value "
                     "AND a.id = l.owner_id");
    // The ids travel as one JSON array, so the statement text is the same for any number of
    // owners. Duplicate ids give one row, owners without a record give none, and an empty list
    // gives an empty result.
    s.Bind(1, board).Bind(2, periodStart).Bind(3, nlohmann::json(ownerIds).dump());
    std::vector<LeaderboardRecord> out;
    while (s.Step()) out.push_back(ReadLeaderboardRecord(s));
    std::sort(out.begin(), out.end(), [](const LeaderboardRecord& a, const LeaderboardRecord& b) {
        // Swapping a and b for the score alone makes it descending while the other two keys
        // ascend. For 50 against 30 the test is 30 < 50, so 50 comes first.
        return std::tie(b.score, a.updateTime, a.ownerId) < std::tie(a.score, b.updateTime, b.ownerId);
    });
    return out;
}

// Counts the owners ahead of r and adds 1. Higher scores come from per-score totals, which avoids
// walking their records; only ties are counted row by row. With two owners at 90, and r at 70
// behind one earlier owner at 70, the rank is 2 + 1 + 1 = 4. The score, updateTime and ownerId in
// r must match the stored record.
std::int64_t SqliteStore::LeaderboardRank(const std::string& board, std::int64_t periodStart,
                                          const LeaderboardRecord& r) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT (SELECT COALESCE(SUM(owners), 0) FROM leaderboard_score_counts WHERE board = ?1 AND "
                     "period_start = ?2 AND score > ?3) + (SELECT COUNT(*) FROM leaderboard_records WHERE board = ?1 AND "
                     "period_start = ?2 AND score = ?3 AND (update_time < ?4 OR (update_time = ?4 AND owner_id < ?5)))");
    s.Bind(1, board).Bind(2, periodStart).Bind(3, r.score).Bind(4, r.updateTime).Bind(5, r.ownerId);
    s.Step();
    return s.Int(0) + 1;
}

// Adds up the owners at each score instead of counting records. COALESCE gives 0 for a board with
// no scores in this period.
std::int64_t SqliteStore::LeaderboardSize(const std::string& board, std::int64_t periodStart) {
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT COALESCE(SUM(owners), 0) FROM leaderboard_score_counts WHERE board = ? AND period_start = ?");
    s.Bind(1, board).Bind(2, periodStart);
    s.Step();
    return s.Int(0);
}

}  // namespace hokm::server
