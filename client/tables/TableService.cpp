/*
 * Sends each table procedure as one request and picks a single field out of the shared
 * TableRpcResponse: table_data, tables or match_id. A refusal comes back as the fallback value
 * given to RemoteProcedure, while a failed call throws. The methods treat that throw differently:
 * JoinTable and SwapSeat pass a failure on to the caller, LeaveTable counts it as success.
 * Notifications come in separately through OnNotificationReceived, which turns them into signals
 * and, for a started match, also calls the joinMatch hook.
 */
#include "client/tables/TableService.h"

#include <stdexcept>

#include "client/platform/GameServerError.h"
#include "client/server/RemoteProcedure.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace hokm::client {

TableService::TableService(ServerLink& link, hokm::Scheduler& scheduler, Hooks hooks, QObject* parent)
    : QObject(parent), link_(link), scheduler_(scheduler), hooks_(std::move(hooks)) {}

TableService::~TableService() = default;

Task<std::optional<TableData>> TableService::CreateTable(int entrancePrice, int roundCount, int reward, int lvl,
                                                         int bor, int chat, int emoji, bool isPublic, int cardNum) {
    // The fields are filled by position, and isPublic stands before bor here although the
    // parameter list has it after emoji. Keep this order in step with CreateTableData.
    CreateTableData request{entrancePrice, roundCount, reward, lvl, isPublic, bor, chat, emoji, cardNum,
                            link_.SessionUsername()};
    return RemoteProcedure<TableRpcResponse>(link_, "create_table", Payload::Of(request), std::optional<TableData>(),
                                             [](const TableRpcResponse& answer) {
                                                 return std::optional<TableData>(answer.table_data);
                                             });
}

Task<std::vector<TableData>> TableService::GetTablesList() {
    // The optional keeps a refusal apart from an empty list: no value means refused and ends below
    // without a signal, while zero tables still emit tablesListUpdated.
    Task<std::optional<std::vector<TableData>>> call = RemoteProcedure<TableRpcResponse>(
        link_, "list_tables", Payload::Text("{}"), std::optional<std::vector<TableData>>(),
        [](const TableRpcResponse& answer) { return std::optional<std::vector<TableData>>(answer.tables); });
    std::optional<std::vector<TableData>> tables = co_await call;
    if (!tables) co_return std::vector<TableData>();
    // The host is known by id: the session's user name can be older than the account's.
    const std::string me = link_.SessionUserId();
    // The leaves are spawned, not awaited, so the list does not wait for them, and a table being
    // left is still in the returned list. An empty user id matches nothing, so a table without a
    // host id is not taken for the player's own.
    for (const TableData& table : *tables)
        if (!me.empty() && table.host_id == me) scheduler_.Spawn(LeaveWithoutWaiting(table.table_id), lifetime_.Watch());
    emit tablesListUpdated(*tables);
    co_return std::move(*tables);
}

Task<std::optional<TableData>> TableService::JoinTable(std::string tableId) {
    std::optional<TableData> joined;
    // C++ does not allow co_await inside a catch handler, so the error text is carried out of the
    // handler and the leave call is awaited further down.
    std::string failure;
    try {
        Task<std::optional<TableData>> call = RemoteProcedure<TableRpcResponse>(
            link_, "join_table", Payload::Of(JoinTableData{tableId, link_.SessionUsername()}),
            std::optional<TableData>(),
            [](const TableRpcResponse& answer) { return std::optional<TableData>(answer.table_data); });
        joined = co_await call;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) {
        // A refusal also ends here, but with no value and no signal; the caller sees it only in
        // the result.
        if (joined) emit joinedTable(*joined);
        co_return joined;
    }
    Log::Warning("join_table failed: " + failure);
    // The case is recognised by its message text, so kAlreadyJoined must match the server's
    // wording. LeaveTable swallows a failed call, so the join's own failure is still the one
    // thrown below. The join is not tried again here.
    if (failure.find(kAlreadyJoined) != std::string::npos) {
        Task<bool> leave = LeaveTable(tableId);
        co_await leave;
    }
    // Emitted after the leave has finished and before the throw, so listeners hear of the failure
    // even if the caller drops the exception.
    emit joinCallFailed();
    throw GameServerError(GameServerError::Kind::Server, failure);
}

Task<std::optional<TableData>> TableService::SwapSeat(std::string tableId, int a, int b) {
    try {
        Task<std::optional<TableData>> call = RemoteProcedure<TableRpcResponse>(
            link_, "swap_seats", Payload::Of(SwapSeatData{tableId, a, b}), std::optional<TableData>(),
            [](const TableRpcResponse& answer) { return std::optional<TableData>(answer.table_data); });
        co_return co_await call;
    } catch (const std::exception& e) {
        Log::Warning(std::string("swap_seats failed: ") + e.what());
        // The failure is only logged on its way through; callers must be ready for the exception,
        // unlike with LeaveTable.
        throw;
    }
}

// Gives false only for a refusal: an answer gives true, and so does a call that throws. Callers
// such as JoinTable can therefore await it without a try block.
Task<bool> TableService::LeaveTable(std::string tableId) {
    try {
        Task<bool> call = RemoteProcedure<TableRpcResponse>(link_, "leave_table", Payload::Of(TableIdData{tableId}),
                                                            false, [](const TableRpcResponse&) { return true; });
        co_return co_await call;
    } catch (const std::exception& e) {
        Log::Warning(std::string("leave_table failed, the table counts as left: ") + e.what());
        co_return true;
    }
}

Task<std::string> TableService::StartMatch(std::string tableId) {
    Task<std::optional<std::string>> call = RemoteProcedure<TableRpcResponse>(
        link_, "start_match", Payload::Of(TableIdData{tableId}), std::optional<std::string>(),
        [](const TableRpcResponse& answer) { return std::optional<std::string>(answer.match_id); });
    std::optional<std::string> matchId = co_await call;
    // Turns the refusal into an exception, so the caller gets a plain id and handles refusals and
    // failed calls in one place.
    if (!matchId) throw GameServerError(GameServerError::Kind::Server, kStartRefused);
    co_return std::move(*matchId);
}

// Takes the id by value because it is spawned from a loop over a list that may be gone before the
// call ends.
Task<> TableService::LeaveWithoutWaiting(std::string tableId) {
    Task<bool> leave = LeaveTable(std::move(tableId));
    co_await leave;
}

void TableService::OnNotificationReceived(const ApiNotification& notification) {
    const int code = notification.code;
    // The range test relies on the table codes being consecutive: 99 and 105 return before their
    // content is parsed. A new code outside 100 to 104 needs this line widened as well as a case
    // below.
    if (code < kPlayerJoined || code > kMatchStarted) return;
    protocol::Json content = protocol::ParseObject(notification.content);
    if (!content.is_object()) {
        Log::Warning("table notification " + std::to_string(code) + " dropped: its content is not a JSON object");
        return;
    }
    TableNotificationData data;
    FromJson(content, data);
    switch (code) {
    case kTableClosed:
        emit tableClosed(QString::fromStdString(data.reason));
        break;
    case kMatchStarted:
        emit matchStarted(data.table_data);
        // The hook may be unset. It runs after the signal, so directly connected screens have
        // handled the start before the match is joined.
        if (hooks_.joinMatch) hooks_.joinMatch(data.table_data.match_id);
        break;
    default:  // joined, left, swapped
        emit tableUpdated(data.table_data);
        break;
    }
}

}  // namespace hokm::client
