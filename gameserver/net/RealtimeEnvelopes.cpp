/*
 * Builds the small JSON replies as text, each starting from an envelope that carries the request's
 * cid so the client can match the answer to its question.
 */
#include "gameserver/net/RealtimeEnvelopes.h"

namespace hokm::server {

namespace {
nlohmann::ordered_json Start(const std::string& cid) {
    nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
    // Without a cid the key is left out altogether, not sent empty.
    if (!cid.empty()) envelope["cid"] = cid;
    return envelope;
}
}  // namespace

std::string RealtimeEnvelopes::Error(const std::string& cid, int code, const std::string& message) {
    auto envelope = Start(cid);
    envelope["error"] = {{"code", code}, {"message", message}};
    return envelope.dump();
}

std::string RealtimeEnvelopes::Rpc(const std::string& cid, const std::string& id, const std::string& payload) {
    auto envelope = Start(cid);
    // The payload stays a string: JSON inside it is escaped, not nested.
    envelope["rpc"] = {{"id", id}, {"payload", payload}};
    return envelope.dump();
}

std::string RealtimeEnvelopes::Pong(const std::string& cid) {
    auto envelope = Start(cid);
    envelope["pong"] = nlohmann::ordered_json::object();
    return envelope.dump();
}

std::string RealtimeEnvelopes::CidOf(const nlohmann::json& envelope) {
    if (!envelope.is_object()) return {};
    const auto it = envelope.find("cid");
    if (it == envelope.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    // A cid of 7 becomes "7"; 7.5 or null falls through to empty.
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return {};
}

}  // namespace hokm::server
