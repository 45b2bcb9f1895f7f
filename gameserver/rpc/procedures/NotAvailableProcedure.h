#pragma once
// A procedure whose feature comes later: it answers a clear error, never a fake
// success. Replace the registration with the real class when it lands.

#include <string>

#include "gameserver/rpc/Procedure.h"

namespace hokm::server {

class NotAvailableProcedure : public Procedure {
public:
    NotAvailableProcedure(std::string id, std::string feature) : id_(std::move(id)), feature_(std::move(feature)) {}
    const char* Id() const override { return id_.c_str(); }
    nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) override;

private:
    std::string id_;
    std::string feature_;
};

}  // namespace hokm::server
