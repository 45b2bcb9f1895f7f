#pragma once
// Custom tables across the cluster. Each table stays on the node that created it: Redis
// holds every table's TableData text (the list any node answers), which node keeps it, and
// the tables of each node. A join, swap, leave or start that reaches another node is passed
// to the keeper, which answers it; a seat taken anywhere lets the player go from a table on
// any other node; the lobby chat's members are mirrored on every node, so a player joins it
// wherever their socket is. The survivor that reaps a gone node closes its tables.

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "gameserver/cluster/ClusterBus.h"
#include "gameserver/tables/TableCluster.h"

namespace hokm::server {

class ChannelService;
class TableService;

class ClusterTables : public TableCluster {
public:
    ClusterTables(ClusterBus& bus, TableService& tables, ChannelService& channels);

    bool Claim(const std::string& tableId) override;
    std::optional<nlohmann::ordered_json> Call(const std::string& tableId, const nlohmann::json& call) override;
    void Kept(const std::string& tableId, const std::string& dataText,
              const std::vector<std::string>& seatedIds) override;
    void Dropped(const std::string& tableId) override;
    void SeatedHere(const std::string& userId) override;
    std::shared_ptr<const std::string> ListText() override;

    // After the bus started: mirrors the lobby chats of the tables the other nodes keep.
    void Start();

private:
    void Serve(const std::string& origin, const std::string& callId, const std::string& callText);
    void Answered(const std::string& callId, const std::string& answerText);
    void Mirror(const std::string& tableId, const std::string& members);
    void Reap(const std::string& node);

    ClusterBus& bus_;
    TableService& tables_;
    ChannelService& channels_;
    std::atomic<std::uint64_t> nextCall_{0};
    std::mutex mutex_;
    std::unordered_map<std::string, std::promise<std::string>> calls_;  // waiting for the keeper's answer
    std::string listVersion_;
    std::shared_ptr<const std::string> listText_;
};

}  // namespace hokm::server
