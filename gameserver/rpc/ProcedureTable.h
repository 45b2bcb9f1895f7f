#pragma once
// The procedures by id. Registered once at start-up, then read from any thread.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameserver/api/ProcedureCaller.h"
#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class ProcedureTable : public ProcedureCaller {
public:
    // Replaces a procedure already registered under the same id.
    void Register(std::unique_ptr<Procedure> procedure);
    // The answer's JSON text; throws ApiError (NotFound for an unknown id).
    std::string Call(const std::string& id, const RpcContext& context, const std::string& payload) const;
    // Over HTTP: the session's caller, with no realtime presence.
    std::string CallForSession(const std::string& id, const SessionClaims& session,
                               const std::string& payload) const override;
    bool Has(const std::string& id) const { return procedures_.count(id) != 0; }
    std::vector<std::string> Ids() const;

private:
    std::map<std::string, std::unique_ptr<Procedure>> procedures_;
};

}  // namespace hokm::server
