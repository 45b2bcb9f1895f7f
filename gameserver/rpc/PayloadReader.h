#pragma once
// Strict reading of a procedure's payload: malformed JSON, a missing key or a
// value of the wrong type is an InvalidArgument error that names the key.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hokm::server {

class PayloadReader {
public:
    // An empty payload reads as an empty object.
    PayloadReader(const std::string& procedureId, const std::string& payload);

    std::int32_t Int32(const char* key) const;
    std::int64_t Int64(const char* key) const;
    std::string String(const char* key) const;
    bool Boolean(const char* key) const;
    std::vector<std::string> StringArray(const char* key) const;
    const nlohmann::json& Json() const { return json_; }

private:
    const nlohmann::json& Field(const char* key) const;
    [[noreturn]] void Fail(const std::string& what) const;

    std::string procedureId_;
    nlohmann::json json_;
};

}  // namespace hokm::server
