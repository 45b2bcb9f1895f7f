/*
 * Keeps friendships as two entries per pair, one owned by each player, and changes both sides
 * inside one store transaction. Add, Delete and Block first turn the given ids and usernames into
 * accounts through Targets, so an unknown name throws before an entry is touched, and then branch
 * on the state the caller holds towards each player. Add also gathers notifications along the way
 * and sends them after the transaction has returned. List only reads, one page at a time.
 */
#include "gameserver/social/FriendService.h"

#include <algorithm>

#include "gameserver/api/ApiError.h"
#include "gameserver/api/TimeText.h"

namespace hokm::server {

namespace {

// A notification held back until the transaction is over; the code also picks the subject text.
struct Outgoing {
    std::string userId;
    int code;
};

// The cursor is a plain row offset, and an empty one means the first page. Nine digits at most
// keep the value far from overflow, and the digit check refuses the signs and leading spaces that
// stoll would accept.
std::int64_t ParseOffset(const std::string& cursor) {
    if (cursor.empty()) return 0;
    if (cursor.size() > 9 || cursor.find_first_not_of("0123456789") != std::string::npos)
        throw ApiError(ErrorCode::InvalidArgument, "cursor is invalid.");
    return std::stoll(cursor);
}

}  // namespace

FriendService::FriendService(Store& store, AccountService& accounts, NotificationService& notifications,
                             const UtcClock& clock, const SocialSettings& settings)
    : store_(store), accounts_(accounts), notifications_(notifications), clock_(clock), settings_(settings) {}

// Looks up ids first, then usernames, and returns each account once, so a player named both ways
// is handled a single time. The limit of 100 counts the keys as given, before duplicates are
// dropped.
std::vector<AccountRecord> FriendService::Targets(const std::string& userId, const std::vector<std::string>& ids,
                                                  const std::vector<std::string>& usernames) {
    if (ids.empty() && usernames.empty()) throw ApiError(ErrorCode::InvalidArgument, "ids or usernames are required.");
    if (ids.size() + usernames.size() > 100)
        throw ApiError(ErrorCode::InvalidArgument, "At most 100 users at once.");
    std::vector<AccountRecord> found;
    auto take = [&](const std::vector<AccountRecord>& accounts, const std::vector<std::string>& wanted, bool byId) {
        for (const auto& key : wanted) {
            const auto it = std::find_if(accounts.begin(), accounts.end(),
                                         [&](const AccountRecord& a) { return (byId ? a.id : a.username) == key; });
            // Each wanted key is searched for in the fetched rows, so one missing account is
            // noticed whatever the order or number of rows the store returned.
            if (it == accounts.end()) throw ApiError(ErrorCode::NotFound, "User not found: " + key);
            if (it->id == userId) throw ApiError(ErrorCode::InvalidArgument, "You cannot befriend yourself.");
            const bool seen = std::any_of(found.begin(), found.end(), [&](const AccountRecord& a) { return a.id == it->id; });
            if (!seen) found.push_back(*it);
        }
    };
    if (!ids.empty()) take(store_.FindAccounts(ids), ids, true);
    if (!usernames.empty()) take(store_.FindAccountsByUsername(usernames), usernames, false);
    return found;
}

// Must run before the new entry is written: with a limit of 200, a player holding 199 entries
// passes and ends up with 200, while one holding 200 is refused.
void FriendService::CheckRoom(const std::string& userId, const char* fullMessage) {
    if (store_.CountFriendEntries(userId) >= settings_.friendLimit)
        throw ApiError(ErrorCode::FailedPrecondition,
                       std::string(fullMessage) + " (at most " + std::to_string(settings_.friendLimit) + " entries).");
}

void FriendService::Add(const std::string& userId, const std::string& username, const std::vector<std::string>& ids,
                        const std::vector<std::string>& usernames) {
    std::vector<Outgoing> notices;
    store_.Transaction([&] {
        const std::int64_t now = clock_.NowMs();
        for (const AccountRecord& other : Targets(userId, ids, usernames)) {
            const auto mine = store_.FriendState(userId, other.id);
            // Tested before the caller's own state, so when both players block each other, adding
            // does not lift the caller's block either. The skip raises no error, and the call
            // looks like a success.
            if (store_.FriendState(other.id, userId) == kBlocked) continue;
            if (mine == kFriends || mine == kRequestSent) continue;
            // Accepting needs no room check, because a request is stored on both sides and only
            // the two states change.
            if (mine == kRequestReceived) {
                store_.SetFriendState(userId, other.id, kFriends, now);
                store_.SetFriendState(other.id, userId, kFriends, now);
                store_.DeleteNotificationsFrom(userId, other.id, kNotifyFriendRequest);
                notices.push_back({other.id, kNotifyFriendAccepted});
                continue;
            }
            // No entry yet, or a block of ours that this add lifts.
            if (!mine) CheckRoom(userId, "Your friend list is full");
            // The other player has no entry at this point, since Block removed theirs if the
            // caller had blocked them, so this always adds one to their list. The caller's own
            // list grows only when there was no block to overwrite.
            CheckRoom(other.id, "That player's friend list is full");
            store_.SetFriendState(userId, other.id, kRequestSent, now);
            store_.SetFriendState(other.id, userId, kRequestReceived, now);
            notices.push_back({other.id, kNotifyFriendRequest});
        }
    });
    // Told only once the change is committed.
    for (const Outgoing& n : notices) {
        const std::string subject = n.code == kNotifyFriendRequest ? username + " wants to add you as a friend"
                                                                   : username + " accepted your friend request";
        notifications_.Send(n.userId, subject, {{"username", username}}, n.code, userId, true);
    }
}

// The caller's own state decides what deleting means. A player without an entry is skipped, so
// repeating the call does no harm.
void FriendService::Delete(const std::string& userId, const std::vector<std::string>& ids,
                           const std::vector<std::string>& usernames) {
    store_.Transaction([&] {
        for (const AccountRecord& other : Targets(userId, ids, usernames)) {
            const auto mine = store_.FriendState(userId, other.id);
            if (!mine) continue;
            store_.DeleteFriendEdge(userId, other.id);
            // Beside the caller's block the other side can only hold a block of its own, and that
            // one must survive.
            if (mine == kBlocked) continue;  // lifting a block leaves the other side as it is
            store_.DeleteFriendEdge(other.id, userId);
            // A withdrawn or declined request takes its notification with it.
            if (mine == kRequestSent) store_.DeleteNotificationsFrom(other.id, userId, kNotifyFriendRequest);
            // The request notification belongs to whoever received the request: the caller here,
            // the other player in the line above.
            if (mine == kRequestReceived) store_.DeleteNotificationsFrom(userId, other.id, kNotifyFriendRequest);
        }
    });
}

// Replaces whatever state the caller held, and removes the other side's entry unless that is a
// block too. The pair ends with one block or two, never with half a friendship.
void FriendService::Block(const std::string& userId, const std::vector<std::string>& ids,
                          const std::vector<std::string>& usernames) {
    store_.Transaction([&] {
        const std::int64_t now = clock_.NowMs();
        for (const AccountRecord& other : Targets(userId, ids, usernames)) {
            const auto mine = store_.FriendState(userId, other.id);
            if (mine == kBlocked) continue;
            if (!mine) CheckRoom(userId, "Your friend list is full");
            store_.SetFriendState(userId, other.id, kBlocked, now);
            if (store_.FriendState(other.id, userId) != kBlocked) store_.DeleteFriendEdge(other.id, userId);
            // The request may have gone either way, so both directions are cleared.
            store_.DeleteNotificationsFrom(userId, other.id, kNotifyFriendRequest);
            store_.DeleteNotificationsFrom(other.id, userId, kNotifyFriendRequest);
        }
    });
}

nlohmann::json FriendService::List(const std::string& userId, int limit, std::optional<int> state,
                                   const std::string& cursor) {
    if (limit < 1 || limit > 1000) throw ApiError(ErrorCode::InvalidArgument, "limit must be between 1 and 1000.");
    if (state && (*state < 0 || *state > 3)) throw ApiError(ErrorCode::InvalidArgument, "state must be 0 to 3.");
    const std::int64_t offset = ParseOffset(cursor);
    // One more than asked tells whether a next page exists.
    auto entries = store_.ListFriends(userId, state, limit + 1, offset);
    // With limit 20 and offset 40 the store is asked for 21 rows. If 21 come back, the last is
    // dropped and the cursor becomes "60"; with 20 or fewer this is the last page and no cursor is
    // given.
    const bool more = static_cast<int>(entries.size()) > limit;
    if (more) entries.pop_back();
    nlohmann::json friends = nlohmann::json::array();
    for (const FriendEntry& e : entries)
        friends.push_back(
            {{"user", accounts_.UserJson(e.account)}, {"state", e.state}, {"update_time", IsoSeconds(e.updateTime)}});
    nlohmann::json answer = {{"friends", friends}};
    if (more) answer["cursor"] = std::to_string(offset + limit);
    return answer;
}

}  // namespace hokm::server
