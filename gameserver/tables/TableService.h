#pragma once
// Custom tables on the server: a host creates one with its terms, others list and
// join it, the host moves players between seats and starts its match, which seats
// them in slot order. Every change reaches each seated player as a notification
// (100 joined, 101 closed, 102 left, 103 seats swapped, 104 match started; not
// stored, since they only matter while the lobby is open). A player sits at one
// table at a time; a table goes when its host leaves or its match starts; a player
// without a realtime socket for too long leaves (Sweep). The lobby's chat is the
// group channel named by the table's id, open to the seated players. Open tables are
// kept in the store too, so a restart of the server keeps them. In a cluster each table
// stays on the node that created it, and the calls for it that reach another node are
// passed there (TableCluster). Thread-safe.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameserver/api/NotificationService.h"
#include "gameserver/api/SessionDirectory.h"
#include "gameserver/api/UtcClock.h"
#include "gameserver/config/ServerConfig.h"
#include "gameserver/match/MatchHub.h"
#include "gameserver/social/ChannelService.h"
#include "gameserver/store/Store.h"
#include "gameserver/tables/TableCluster.h"
#include "gameserver/tables/TableTerms.h"
#include "platform/Random.h"

namespace hokm::server {

class TableService {
public:
    enum Code { kJoined = 100, kClosed = 101, kLeft = 102, kSwapped = 103, kMatchStarted = 104 };

    // `hub` may be null where no matches run: then nothing starts; `channels` where no lobby chat is kept.
    TableService(Store& store, const ServerConfig& config, const UtcClock& clock, NotificationService& notifications,
                 SessionDirectory& sessions, MatchLedger& ledger, MatchHub* hub, ChannelService* channels = nullptr);

    // The service behind a table procedure, or an Unimplemented error where none runs.
    static TableService& Require(TableService* service, const char* procedureId);

    // Each answers the procedure's record: success with what it names, or a refusal with
    // its message; nothing changes on a refusal. Table ids are canonical (TableNumber).
    nlohmann::ordered_json Create(const SeatedPlayer& caller, const TableTerms& terms);
    // The list_tables answer, every open table newest first; kept as text until a table changes.
    std::shared_ptr<const std::string> ListText() const;
    // Throws ApiError (AlreadyExists, "Already joined ...") for a table the caller sits at.
    nlohmann::ordered_json Join(const SeatedPlayer& caller, const std::string& tableId);
    nlohmann::ordered_json Swap(const SeatedPlayer& caller, const std::string& tableId, int seatA, int seatB);
    nlohmann::ordered_json Leave(const SeatedPlayer& caller, const std::string& tableId);
    nlohmann::ordered_json Start(const SeatedPlayer& caller, const std::string& tableId);

    // Players who have had no realtime socket for the away time leave their tables.
    void Sweep();
    std::size_t OpenTables() const;

    // Joins a cluster: the tables loaded from the store are the other nodes' or a gone
    // node's, so this node keeps none of them.
    void JoinCluster(TableCluster* cluster);
    // A call another node passed here for a table of this node: {"op": "join", "swap",
    // "leave" or "start", "user_id", "username", "table_id", "seat_a", "seat_b"}.
    nlohmann::ordered_json Serve(const nlohmann::json& call);
    static nlohmann::json CallOf(const std::string& op, const SeatedPlayer& caller, const std::string& tableId,
                                 int seatA = 0, int seatB = 0);
    // The player sat down at another node's table: they leave theirs here.
    void LetGo(const std::string& userId);
    // A gone node's table (its last TableData text): it leaves the store, its players hear it closed.
    void CloseGone(const std::string& tableId, const std::string& dataText);
    // The first node of a cluster: no node keeps the tables left in the store.
    void ForgetStoredTables();

private:
    struct Refusal {
        std::string message;
    };

    nlohmann::ordered_json JoinHere(const SeatedPlayer& caller, const std::string& tableId);
    nlohmann::ordered_json SwapHere(const SeatedPlayer& caller, const std::string& tableId, int seatA, int seatB);
    nlohmann::ordered_json LeaveHere(const SeatedPlayer& caller, const std::string& tableId);
    nlohmann::ordered_json StartHere(const SeatedPlayer& caller, const std::string& tableId);
    // The keeper's answer for a table another node keeps; nothing for one of this node or none.
    std::optional<nlohmann::ordered_json> Elsewhere(const std::string& tableId, const nlohmann::json& call);
    void SeatedHere(const std::string& userId);

    TableRecord* Find(const std::string& tableId);
    // Forgets the texts kept of a table that changed (or went); tells the cluster.
    void Changed(const std::string& tableId);
    static int SlotOf(const TableRecord& table, const std::string& userId);
    std::vector<std::string> SeatedIds(const TableRecord& table) const;
    int LevelOf(const std::string& userId) const;
    bool MayShowDesign(const std::string& userId, int design) const;
    void ChargePrivateTable(const std::string& userId, const std::string& tableId, std::int64_t now);

    // Takes the user out of whatever table they sit at, as leave_table does; true when the
    // table went with them (they hosted it).
    bool Vacate(const std::string& userId, const std::string& reason);
    void CloseTable(const std::string& tableId, const std::string& senderId, const std::string& reason);
    void Notify(const std::vector<std::string>& userIds, Code code, const char* event,
                const nlohmann::ordered_json& tableData, const std::string& senderId, const std::string& reason = "");

    Store& store_;
    const ServerConfig& config_;
    const UtcClock& clock_;
    NotificationService& notifications_;
    SessionDirectory& sessions_;
    MatchLedger& ledger_;
    MatchHub* hub_;
    ChannelService* channels_;
    CryptoRandom random_;
    TableCluster* cluster_ = nullptr;

    mutable std::mutex mutex_;
    std::map<std::string, TableRecord> tables_;                // by id
    std::unordered_map<std::string, std::string> tableOf_;     // user id -> the table they sit at
    std::map<std::pair<std::string, std::string>, std::int64_t> awaySince_;  // (table, user) -> first seen away
    mutable std::unordered_map<std::string, std::string> dataText_;  // each table's TableData text
    mutable std::shared_ptr<const std::string> listText_;
};

}  // namespace hokm::server
