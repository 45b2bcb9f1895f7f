/*
 * Builds notifications, pushes them to the user's sockets and, for persistent ones, stores them
 * for later listing and deletion. Both send methods end in SendText, which fixes the id and time
 * once, so the stored record and the pushed message agree. ToJson shapes a notification for push
 * and list alike.
 */
#include "gameserver/api/NotificationService.h"

#include <utility>

#include "gameserver/api/ApiError.h"
#include "gameserver/api/TimeText.h"
#include "gameserver/api/Uuid.h"

namespace hokm::server {

NotificationService::NotificationService(Store& store, SessionDirectory& sessions, const UtcClock& clock)
    : store_(store), sessions_(sessions), clock_(clock) {}

// The ordered type keeps the fields in the order written here. `content` is JSON text and goes out
// as a string, not as a nested object.
nlohmann::ordered_json NotificationService::ToJson(const NotificationRecord& n, bool persistent) {
    return {{"id", n.id},
            {"subject", n.subject},
            {"content", n.content},
            {"code", n.code},
            {"sender_id", n.senderId},
            {"create_time", IsoSeconds(n.createTime)},
            {"persistent", persistent}};
}

std::string NotificationService::Send(const std::string& userId, const std::string& subject,
                                      const nlohmann::json& content, int code, const std::string& senderId,
                                      bool persistent) {
    return SendText(userId, subject, content.dump(), code, senderId, persistent);
}

std::string NotificationService::SendText(const std::string& userId, const std::string& subject,
                                          std::string contentText, int code, const std::string& senderId,
                                          bool persistent) {
    NotificationRecord n{NewUuid(), userId, subject, std::move(contentText), code, senderId, clock_.NowMs()};
    // Storing comes before pushing: a client that reacts at once can already find the
    // notification, and if the insert throws, no message goes out.
    if (persistent) store_.InsertNotification(n);
    // The explicit array call keeps a single notification a list, as clients receive it from List.
    const nlohmann::ordered_json envelope = {
        {"notifications", {{"notifications", nlohmann::ordered_json::array({ToJson(n, persistent)})}}}};
    sessions_.SendToUser(userId, envelope.dump());
    return n.id;
}

nlohmann::json NotificationService::List(const std::string& userId, int limit, const std::string& cursor) const {
    // Rejects a bad limit before the store is reached; HttpApi's ParseLimit relies on this check.
    if (limit < 1 || limit > 100) throw ApiError(ErrorCode::InvalidArgument, "limit must be between 1 and 100.");
    NotificationPage page;
    // These two exception types are taken to mean an unusable cursor and become the caller's
    // error; others pass through unchanged.
    try {
        page = store_.ListNotifications(userId, limit, cursor);
    } catch (const std::invalid_argument&) {
        throw ApiError(ErrorCode::InvalidArgument, "cursor is invalid.");
    } catch (const std::out_of_range&) {
        throw ApiError(ErrorCode::InvalidArgument, "cursor is invalid.");
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // What the store returns was inserted as persistent, hence the fixed true.
    for (const auto& n : page.notifications) list.push_back(ToJson(n, true));
    nlohmann::ordered_json answer = {{"notifications", list}};
    // The field is left out when the store gives no cursor.
    if (!page.cursor.empty()) answer["cacheable_cursor"] = page.cursor;
    // Going through text converts the ordered value to the plain json return type, which sorts the
    // keys.
    return nlohmann::json::parse(answer.dump());
}

// Takes 1 to 100 ids, with duplicates counted. The user id goes along to the store, so the
// deletion is tied to its owner.
void NotificationService::Delete(const std::string& userId, const std::vector<std::string>& ids) {
    if (ids.empty()) throw ApiError(ErrorCode::InvalidArgument, "ids are required.");
    if (ids.size() > 100) throw ApiError(ErrorCode::InvalidArgument, "At most 100 ids can be deleted at once.");
    store_.DeleteNotifications(userId, ids);
}

}  // namespace hokm::server
