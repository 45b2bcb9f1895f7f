/*
 * Looks up a procedure by id, runs it and makes sure that a standard exception leaves as an
 * ApiError. Session calls go through the same Call, so lookup and error handling stay in one
 * place. The map is read without a lock, so registration has to be finished before calls begin.
 */
#include "gameserver/rpc/ProcedureTable.h"

#include "gameserver/api/ApiError.h"
#include "platform/Log.h"

namespace hokm::server {

void ProcedureTable::Register(std::unique_ptr<Procedure> procedure) {
    // Copied before the move below empties the pointer.
    const std::string id = procedure->Id();
    procedures_[id] = std::move(procedure);
}

std::string ProcedureTable::Call(const std::string& id, const RpcContext& context, const std::string& payload) const {
    const auto it = procedures_.find(id);
    if (it == procedures_.end()) throw ApiError(ErrorCode::NotFound, "RPC function not found: " + id);
    try {
        return it->second->CallText(context, payload);
    } catch (const ApiError&) {
        // Rethrown as it is, so the caller sees the procedure's own error code and not Internal.
        throw;
    } catch (const std::exception& e) {
        // The cause goes to the log only; the caller learns just the id.
        Log::Error("rpc " + id + " failed: " + e.what());
        throw ApiError(ErrorCode::Internal, "Internal error in " + id + ".");
    }
}

std::string ProcedureTable::CallForSession(const std::string& id, const SessionClaims& session,
                                           const std::string& payload) const {
    return Call(id, RpcContext{session.userId, session.username, nullptr}, payload);
}

std::vector<std::string> ProcedureTable::Ids() const {
    std::vector<std::string> ids;
    for (const auto& [id, procedure] : procedures_) ids.push_back(id);
    return ids;
}

}  // namespace hokm::server
