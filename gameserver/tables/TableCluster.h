#pragma once
// What a table service shares with the other nodes of a cluster. A table stays on the node
// where it was created; the others list it, pass the calls for it there and mirror its
// lobby chat's members. A player sits at one table in the whole cluster.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hokm::server {

class TableCluster {
public:
    virtual ~TableCluster() = default;

    // Reserves the id for a table of this node; false when some node has a table of that id.
    virtual bool Claim(const std::string& tableId) = 0;
    // The answer of the node that keeps the table to `call`, or nothing when the table is
    // kept here or by no live node. Throws ApiError as the keeper's call did.
    virtual std::optional<nlohmann::ordered_json> Call(const std::string& tableId, const nlohmann::json& call) = 0;
    // A table of this node opened or changed: its TableData text and the seated players' ids.
    virtual void Kept(const std::string& tableId, const std::string& dataText,
                      const std::vector<std::string>& seatedIds) = 0;
    // A table of this node (or a claimed id) went.
    virtual void Dropped(const std::string& tableId) = 0;
    // The player sat down at a table of this node: any other node lets them go from theirs.
    virtual void SeatedHere(const std::string& userId) = 0;
    // The list_tables answer over every node's open tables.
    virtual std::shared_ptr<const std::string> ListText() = 0;
};

}  // namespace hokm::server
