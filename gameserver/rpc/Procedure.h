#pragma once
// One remote procedure: payload JSON text in, answer JSON out. A refusal is an
// answer with "success": false; bad input or a server fault throws ApiError.

#include <string>

#include <nlohmann/json.hpp>

#include "gameserver/rpc/RpcContext.h"

namespace hokm::server {

class Procedure {
public:
    virtual ~Procedure() = default;
    virtual const char* Id() const = 0;
    virtual nlohmann::ordered_json Call(const RpcContext& context, const std::string& payload) = 0;
    // The answer as JSON text; a procedure that keeps its answer as text answers it directly.
    virtual std::string CallText(const RpcContext& context, const std::string& payload) {
        return Call(context, payload).dump();
    }
};

}  // namespace hokm::server
