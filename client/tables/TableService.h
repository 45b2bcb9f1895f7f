#pragma once
// The custom-table procedures of the game server (create, list, join, swap,
// leave, start) and the table notifications 100 to 104 the realtime socket
// delivers, turned into signals for the screens. It keeps no list of tables:
// the screens hold what they show.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/platform/GameServerTypes.h"
#include "client/tables/TableRecords.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm {
class Scheduler;
}

namespace hokm::client {

class ServerLink;

class TableService : public QObject {
    Q_OBJECT
public:
    static constexpr int kPlayerJoined = 100;
    static constexpr int kTableClosed = 101;
    static constexpr int kPlayerLeft = 102;
    static constexpr int kSeatsSwapped = 103;
    static constexpr int kMatchStarted = 104;
    static constexpr const char* kAlreadyJoined = "Already joined";
    static constexpr const char* kStartRefused = "Failed to start match";

    struct Hooks {
        // Joins the started table's match (after the seat's stagger).
        std::function<void(const std::string& matchId)> joinMatch;
    };

    TableService(ServerLink& link, hokm::Scheduler& scheduler, Hooks hooks, QObject* parent = nullptr);
    ~TableService() override;

    // The new table (the caller its host in slot 0), or none when refused.
    Task<std::optional<TableData>> CreateTable(int entrancePrice, int roundCount, int reward, int lvl, int bor,
                                               int chat, int emoji, bool isPublic, int cardNum);
    // Every open table; empty when refused. Tables the player hosts are left
    // on the way (a stale lobby of the player's own closes).
    Task<std::vector<TableData>> GetTablesList();
    // The joined table, or none when refused. A failed call leaves the table
    // first when the server says the player already sits at it, then fails.
    Task<std::optional<TableData>> JoinTable(std::string tableId);
    // The table after the swap, or none; the seated players hear of it by 103.
    Task<std::optional<TableData>> SwapSeat(std::string tableId, int a, int b);
    // True when the player may count the table as left: a failed call counts.
    Task<bool> LeaveTable(std::string tableId);
    // The started match's id; a refusal fails with "Failed to start match".
    Task<std::string> StartMatch(std::string tableId);

    // Every notification of the socket; codes 100 to 104 are the tables'.
    void OnNotificationReceived(const ApiNotification& notification);

signals:
    void tablesListUpdated(const std::vector<hokm::client::TableData>& tables);
    void joinedTable(const hokm::client::TableData& table);
    void matchStarted(const hokm::client::TableData& table);
    void tableUpdated(const hokm::client::TableData& table);
    void tableClosed(const QString& reason);
    // A join call failed (not a refusal): the menu hides its loading
    // indicator and asks the player to try again.
    void joinCallFailed();

private:
    Task<> LeaveWithoutWaiting(std::string tableId);

    ServerLink& link_;
    hokm::Scheduler& scheduler_;
    Hooks hooks_;
    hokm::Lifetime lifetime_;
};

}  // namespace hokm::client
