/*
 * Lets a node answer for tables that other nodes keep, with Redis as the shared record and the bus
 * for traffic between nodes. Call looks up the keeper, publishes a 'T' and blocks until the
 * matching 'A' fulfils the promise stored under its call id. Changes are written to Redis and then
 * broadcast as 'G', so that other nodes update their copy of the lobby chat. mutex_ guards the
 * waiting calls and the cached list, and is not held across Redis or bus calls.
 */
#include "gameserver/cluster/ClusterTables.h"

#include <chrono>

#include "gameserver/api/ApiError.h"
#include "gameserver/social/ChannelService.h"
#include "gameserver/tables/TableJson.h"
#include "gameserver/tables/TableService.h"
#include "platform/Log.h"

namespace hokm::server {

namespace {

constexpr auto kCallTimeout = std::chrono::seconds(5);
constexpr const char* kNoAnswer = "The table's server did not answer; try again.";

// Packs the ids into one bus field, so an id must not contain a newline. No ids give an empty
// text, which Mirror takes as the order to close the chat.
std::string MembersText(const std::vector<std::string>& ids) {
    std::string text;
    for (const auto& id : ids) {
        if (!text.empty()) text += '\n';
        text += id;
    }
    return text;
}

std::vector<std::string> SeatedIn(const nlohmann::json& data) {
    std::vector<std::string> ids;
    for (const auto& player : data.value("players", nlohmann::json::array())) {
        std::string id = player.value("user_id", "");
        if (!id.empty()) ids.push_back(std::move(id));
    }
    return ids;
}

}  // namespace

ClusterTables::ClusterTables(ClusterBus& bus, TableService& tables, ChannelService& channels)
    : bus_(bus), tables_(tables), channels_(channels) {
    // A call for a table of this node: origin node, call id, the call.
    bus_.On('T', 3, [this](const ClusterBus::Fields& f) { Serve(f[0], f[1], f[2]); });
    // The keeper's answer: call id, the answer.
    bus_.On('A', 2, [this](const ClusterBus::Fields& f) { Answered(f[0], f[1]); });
    // Broadcast, from the keeper: a lobby chat's members (one id a line), none when its table went.
    bus_.On('G', 3, [this](const ClusterBus::Fields& f) {
        // The sender's id arrives in front of the fields given to Broadcast, hence three fields
        // here for two sent; a node skips its own message.
        if (f[0] != bus_.Id()) Mirror(f[1], f[2]);
    });
    // Broadcast: a player sat down at a table of the sending node.
    bus_.On('V', 2, [this](const ClusterBus::Fields& f) {
        if (f[0] != bus_.Id()) tables_.LetGo(f[1]);
    });
    bus_.OnReap([this](const std::string& node) { Reap(node); });
}

void ClusterTables::Start() {
    try {
        // Rebuilds the chats from the stored tables, since broadcasts sent before this node came
        // up did not reach it. A table with nobody seated goes through Mirror as a close.
        for (const auto& text : bus_.Redis().Command({"HVALS", bus_.Key("tables")}).Strings()) {
            const auto data = nlohmann::json::parse(text, nullptr, false);
            if (data.is_object()) Mirror(data.value("table_id", ""), MembersText(SeatedIn(data)));
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("cluster tables: ") + e.what());
    }
}

bool ClusterTables::Claim(const std::string& tableId) {
    // HSETNX answers 1 only to the first node that claims the id, so two nodes cannot both become
    // its keeper; a taken id gives false and the first claim stands.
    if (bus_.Redis().Command({"HSETNX", bus_.Key("table-nodes"), tableId, bus_.Id()}).integer != 1) return false;
    // Reap walks this set to find the tables of a node that is gone.
    bus_.Redis().Command({"SADD", bus_.Key("node-tables:" + bus_.Id()), tableId});
    return true;
}

void ClusterTables::Kept(const std::string& tableId, const std::string& dataText,
                         const std::vector<std::string>& seatedIds) {
    try {
        // The version rises after the write: if it rose first, a reader in between could cache the
        // old list under the new number and go on serving it.
        bus_.Redis().Pipeline({{"HSET", bus_.Key("tables"), tableId, dataText}, {"INCR", bus_.Key("tables-version")}});
    } catch (const std::exception& e) {
        Log::Error(std::string("cluster tables: ") + e.what());
    }
    bus_.Broadcast('G', {tableId, MembersText(seatedIds)});
}

void ClusterTables::Dropped(const std::string& tableId) {
    try {
        bus_.Redis().Pipeline({{"HDEL", bus_.Key("tables"), tableId},
                               {"HDEL", bus_.Key("table-nodes"), tableId},
                               {"SREM", bus_.Key("node-tables:" + bus_.Id()), tableId},
                               {"INCR", bus_.Key("tables-version")}});
    } catch (const std::exception& e) {
        Log::Error(std::string("cluster tables: ") + e.what());
    }
    bus_.Broadcast('G', {tableId, ""});
}

void ClusterTables::SeatedHere(const std::string& userId) { bus_.Broadcast('V', {userId}); }

void ClusterTables::Mirror(const std::string& tableId, const std::string& members) {
    if (tableId.empty()) return;
    try {
        if (members.empty()) {
            channels_.CloseGroup(tableId);
            return;
        }
        std::vector<std::string> ids;
        // For "a\nb" the first turn takes 0 to 1 and moves to 2; the second finds no newline,
        // takes up to the size 3 and moves to 4, which ends the loop.
        for (std::size_t at = 0; at <= members.size();) {
            const auto end = std::min(members.find('\n', at), members.size());
            ids.push_back(members.substr(at, end - at));
            at = end + 1;
        }
        channels_.OpenGroup(tableId, ids);
    } catch (const std::exception& e) {
        Log::Error(std::string("cluster tables: lobby chat: ") + e.what());
    }
}

std::shared_ptr<const std::string> ClusterTables::ListText() {
    RedisConnection& redis = bus_.Redis();
    // Read before the tables: a change that lands between the two reads leaves a newer list under
    // an older version, which costs a rebuild but does not hide the change.
    const std::string version = redis.Command({"GET", bus_.Key("tables-version")}).text;
    {
        std::lock_guard lock(mutex_);
        if (listText_ && version == listVersion_) return listText_;
    }
    std::vector<TableJson::Listed> listed;
    for (auto& text : redis.Command({"HVALS", bus_.Key("tables")}).Strings()) {
        const auto data = nlohmann::json::parse(text, nullptr, false);
        if (!data.is_object()) continue;
        listed.push_back({data.value("created_at", std::int64_t{0}), data.value("table_id", ""), std::move(text)});
    }
    auto answer = std::make_shared<const std::string>(TableJson::ListAnswer(std::move(listed)));
    std::lock_guard lock(mutex_);
    listVersion_ = version;
    listText_ = answer;
    return answer;
}

std::optional<nlohmann::ordered_json> ClusterTables::Call(const std::string& tableId, const nlohmann::json& call) {
    const std::string keeper = bus_.Redis().Command({"HGET", bus_.Key("table-nodes"), tableId}).text;
    // Null means that no other live node can answer: the table has no keeper, this node is the
    // keeper, or the keeper is gone.
    if (keeper.empty() || keeper == bus_.Id() || !bus_.IsLive(keeper)) return std::nullopt;
    const std::string callId = std::to_string(++nextCall_);
    std::future<std::string> answer;
    {
        std::lock_guard lock(mutex_);
        // The promise must be in place before the call goes out, or a fast answer would find no
        // entry and be dropped.
        answer = calls_[callId].get_future();
    }
    bus_.Publish(keeper, 'T', {bus_.Id(), callId, call.dump()});
    if (answer.wait_for(kCallTimeout) != std::future_status::ready) {
        std::lock_guard lock(mutex_);
        // Removes the promise so that a late answer is ignored. The keeper may still have made the
        // change, so this refusal does not prove that nothing happened.
        calls_.erase(callId);
        return TableJson::Refusal(kNoAnswer);
    }
    auto reply = nlohmann::ordered_json::parse(answer.get(), nullptr, false);
    if (!reply.is_object()) return TableJson::Refusal(kNoAnswer);
    if (reply.contains("error"))
        throw ApiError(static_cast<ErrorCode>(reply["error"].get<int>()), reply.value("message", ""));
    return reply;
}

// Runs on the keeper. A failure is sent back as an answer too, because without one the origin
// would wait out its full timeout.
void ClusterTables::Serve(const std::string& origin, const std::string& callId, const std::string& callText) {
    nlohmann::ordered_json answer;
    try {
        answer = tables_.Serve(nlohmann::json::parse(callText));
    } catch (const ApiError& e) {
        answer = {{"error", static_cast<int>(e.Code())}, {"message", e.what()}};
    } catch (const std::exception& e) {
        Log::Error(std::string("cluster tables: a passed call failed: ") + e.what());
        answer = {{"error", static_cast<int>(ErrorCode::Internal)}, {"message", "The table could not be changed."}};
    }
    bus_.Publish(origin, 'A', {callId, answer.dump()});
}

void ClusterTables::Answered(const std::string& callId, const std::string& answerText) {
    std::lock_guard lock(mutex_);
    const auto it = calls_.find(callId);
    if (it == calls_.end()) return;  // too late: the caller was told there was no answer
    it->second.set_value(answerText);
    calls_.erase(it);
}

void ClusterTables::Reap(const std::string& node) {
    const std::string set = bus_.Key("node-tables:" + node);
    for (const auto& tableId : bus_.Redis().Command({"SMEMBERS", set}).Strings()) {
        const std::string text = bus_.Redis().Command({"HGET", bus_.Key("tables"), tableId}).text;
        tables_.CloseGone(tableId, text);
        // Cleared one table at a time, after its text was read and the table closed, so a failure
        // midway leaves the remaining ids in the set.
        bus_.Redis().Pipeline({{"HDEL", bus_.Key("tables"), tableId},
                               {"HDEL", bus_.Key("table-nodes"), tableId},
                               {"SREM", set, tableId},
                               {"INCR", bus_.Key("tables-version")}});
        bus_.Broadcast('G', {tableId, ""});
    }
}

}  // namespace hokm::server
