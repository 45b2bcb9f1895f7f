/*
 * Adds the results of settled seats to the boards and serves ranked pages of one board and period.
 * RecordSettledSeat asks each board for its points and stores them under the start of the period
 * that holds the seat's time. List and AroundOwner work out the same start for reading and leave
 * the answer to Page. Because that start is part of the key, a new period begins empty without a
 * reset, and writer and readers must both take it from LeaderboardPeriod::At.
 */
#include "gameserver/social/Leaderboards.h"

#include <algorithm>
#include <array>

#include "gameserver/api/ApiError.h"
#include "gameserver/api/TimeText.h"

namespace hokm::server {

// One board: the id clients ask for, which is also its key in the store, the period it runs on,
// and the points one seat earns, where 0 records nothing.
struct LeaderboardBoard {
    const char* id;
    PeriodKind period;
    std::int64_t (*score)(const SettledSeat&);
};

namespace {

using Json = nlohmann::ordered_json;

std::int64_t Wins(const SettledSeat& seat) { return seat.won ? 1 : 0; }
std::int64_t Trophies(const SettledSeat& seat) { return seat.trophies; }
std::int64_t VipTrophies(const SettledSeat& seat) { return seat.vip ? seat.trophies : 0; }

// Week and VIP share the same period and are kept apart by id alone.
const std::array<LeaderboardBoard, 4> kBoards = {{
    {"Day", PeriodKind::Day, &Wins},
    {"Week", PeriodKind::Week, &Trophies},
    {"Month", PeriodKind::Month, &Trophies},
    {"VIP", PeriodKind::Week, &VipTrophies},
}};

std::int64_t ParseOffset(const std::string& cursor) {
    if (cursor.empty()) return 0;
    if (cursor.size() > 12 || cursor.find_first_not_of("0123456789") != std::string::npos)
        throw ApiError(ErrorCode::InvalidArgument, "cursor is invalid.");
    return std::stoll(cursor);
}

void CheckLimit(int limit) {
    if (limit < 1 || limit > 100) throw ApiError(ErrorCode::InvalidArgument, "limit must be between 1 and 100.");
}

// The rank is passed in because it comes from the page position or a separate store query. Score
// and rank go out as strings, num_score as a number.
Json RecordJson(const LeaderboardBoard& board, const LeaderboardPeriod& period, const LeaderboardRecord& r,
                std::int64_t rank) {
    return {{"leaderboard_id", board.id},
            {"owner_id", r.ownerId},
            {"username", r.username},
            {"score", std::to_string(r.score)},
            {"subscore", "0"},
            {"num_score", r.numScore},
            {"metadata", "{}"},
            {"create_time", IsoSeconds(r.createTime)},
            {"update_time", IsoSeconds(r.updateTime)},
            {"expiry_time", IsoSeconds(period.End())},
            {"rank", std::to_string(rank)}};
}

}  // namespace

Leaderboards::Leaderboards(Store& store, const UtcClock& clock) : store_(store), clock_(clock) {}

bool Leaderboards::Exists(const std::string& board) {
    return std::any_of(kBoards.begin(), kBoards.end(), [&](const LeaderboardBoard& b) { return board == b.id; });
}

const LeaderboardBoard& Leaderboards::Find(const std::string& board) {
    for (const LeaderboardBoard& b : kBoards)
        if (board == b.id) return b;
    throw ApiError(ErrorCode::NotFound, "Leaderboard not found: " + board);
}

// A seat without a stake counts on no board. The period comes from the seat's own time, not the
// clock, so a late recording still lands in the right day. A won seat with 30 trophies and no VIP
// gives 1 to Day, 30 each to Week and Month, and nothing to VIP.
void Leaderboards::RecordSettledSeat(const SettledSeat& seat) {
    if (seat.stake < 1) return;
    std::vector<LeaderboardScore> scores;
    for (const LeaderboardBoard& board : kBoards) {
        const std::int64_t delta = board.score(seat);
        if (delta != 0) scores.push_back({board.id, LeaderboardPeriod::At(board.period, seat.time).Start(), delta});
    }
    if (!scores.empty()) store_.AddLeaderboardScores(seat.userId, scores, seat.time);
}

// Zero selects the current period; a positive value, in seconds, selects the period containing
// that moment.
LeaderboardPeriod Leaderboards::PeriodFor(const LeaderboardBoard& board, std::int64_t expirySeconds) const {
    if (expirySeconds < 0) throw ApiError(ErrorCode::InvalidArgument, "expiry must not be negative.");
    return LeaderboardPeriod::At(board.period, expirySeconds > 0 ? expirySeconds * 1000 : clock_.NowMs());
}

// Ranks on the page follow from the offset, so the first row at offset 40 has rank 41. Owner
// records may lie outside the page, so each has its rank looked up.
Json Leaderboards::Page(const LeaderboardBoard& board, const LeaderboardPeriod& period, std::int64_t size,
                        std::int64_t offset, int limit, const std::vector<LeaderboardRecord>& owners) {
    Json records = Json::array();
    std::int64_t rank = offset;
    for (const auto& r : store_.LeaderboardTop(board.id, period.Start(), limit, offset))
        records.push_back(RecordJson(board, period, r, ++rank));
    Json ownerRecords = Json::array();
    for (const auto& r : owners)
        ownerRecords.push_back(RecordJson(board, period, r, store_.LeaderboardRank(board.id, period.Start(), r)));
    Json answer = {{"records", records}, {"owner_records", ownerRecords}};
    // With 35 records, limit 10 and offset 20, next is "30" and prev is "10". At offset 30 no next
    // cursor is given, and at offset 5 prev stops at "0".
    if (offset + limit < size) answer["next_cursor"] = std::to_string(offset + limit);
    if (offset > 0) answer["prev_cursor"] = std::to_string(std::max<std::int64_t>(0, offset - limit));
    answer["rank_count"] = std::to_string(size);
    return answer;
}

// Bad input is refused before the first store read.
Json Leaderboards::List(const std::string& boardId, const std::vector<std::string>& ownerIds, int limit,
                        const std::string& cursor, std::int64_t expirySeconds) {
    const LeaderboardBoard& board = Find(boardId);
    CheckLimit(limit);
    if (ownerIds.size() > 100) throw ApiError(ErrorCode::InvalidArgument, "At most 100 owner ids at once.");
    const std::int64_t offset = ParseOffset(cursor);
    const LeaderboardPeriod period = PeriodFor(board, expirySeconds);
    const auto owners =
        ownerIds.empty() ? std::vector<LeaderboardRecord>{} : store_.LeaderboardRecordsOf(board.id, period.Start(), ownerIds);
    return Page(board, period, store_.LeaderboardSize(board.id, period.Start()), offset, limit, owners);
}

Json Leaderboards::AroundOwner(const std::string& boardId, const std::string& ownerId, int limit,
                               std::int64_t expirySeconds) {
    const LeaderboardBoard& board = Find(boardId);
    CheckLimit(limit);
    const LeaderboardPeriod period = PeriodFor(board, expirySeconds);
    const std::int64_t size = store_.LeaderboardSize(board.id, period.Start());
    const auto owners = store_.LeaderboardRecordsOf(board.id, period.Start(), {ownerId});
    if (owners.empty())
        return {{"records", Json::array()}, {"owner_records", Json::array()}, {"rank_count", std::to_string(size)}};
    const std::int64_t rank = store_.LeaderboardRank(board.id, period.Start(), owners.front());
    // Puts the owner near the middle: rank 50 of 200 with limit 10 gives offset 45, so ranks 46 to
    // 55. With only 52 records the offset drops to 42 to keep the page full, and a board smaller
    // than the limit starts at 0.
    const std::int64_t offset = std::max<std::int64_t>(0, std::min(rank - 1 - (limit - 1) / 2, size - limit));
    return Page(board, period, size, offset, limit, owners);
}

}  // namespace hokm::server
