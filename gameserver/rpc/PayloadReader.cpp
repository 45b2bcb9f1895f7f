/*
 * Parses the payload once in the constructor and then serves typed values from the kept object.
 * Each getter goes through Field for presence, checks the JSON type and copies the value out
 * without converting between types. Failures all leave through Fail, which puts the procedure id
 * in front of the message.
 */
#include "gameserver/rpc/PayloadReader.h"

#include <limits>

#include "gameserver/api/ApiError.h"

namespace hokm::server {

PayloadReader::PayloadReader(const std::string& procedureId, const std::string& payload) : procedureId_(procedureId) {
    if (payload.find_first_not_of(" \t\r\n") == std::string::npos) {
        json_ = nlohmann::json::object();
        return;
    }
    // Parsing without exceptions gives a discarded value on bad input, so the caller sees an
    // ApiError, not the library's own. That is tested first, because a discarded value would also
    // fail the object test and get the wrong message.
    json_ = nlohmann::json::parse(payload, nullptr, false);
    if (json_.is_discarded()) Fail("payload is not valid JSON");
    if (!json_.is_object()) Fail("payload must be a JSON object");
}

void PayloadReader::Fail(const std::string& what) const {
    throw ApiError(ErrorCode::InvalidArgument, procedureId_ + ": " + what + ".");
}

const nlohmann::json& PayloadReader::Field(const char* key) const {
    const auto it = json_.find(key);
    if (it == json_.end()) Fail(std::string("missing ") + key);
    return *it;
}

// Values above the signed maximum are held as unsigned and would turn negative in the conversion:
// 9223372036854775807 passes, 9223372036854775808 is refused. So is 5.0, which is a floating-point
// number in JSON terms here.
std::int64_t PayloadReader::Int64(const char* key) const {
    const auto& v = Field(key);
    if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<std::uint64_t>() >
                                                                  static_cast<std::uint64_t>(
                                                                      std::numeric_limits<std::int64_t>::max())))
        Fail(std::string(key) + " must be an integer");
    return v.get<std::int64_t>();
}

std::int32_t PayloadReader::Int32(const char* key) const {
    const std::int64_t value = Int64(key);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        Fail(std::string(key) + " must be a 32-bit integer");
    return static_cast<std::int32_t>(value);
}

std::string PayloadReader::String(const char* key) const {
    const auto& v = Field(key);
    if (!v.is_string()) Fail(std::string(key) + " must be a string");
    return v.get<std::string>();
}

bool PayloadReader::Boolean(const char* key) const {
    const auto& v = Field(key);
    if (!v.is_boolean()) Fail(std::string(key) + " must be true or false");
    return v.get<bool>();
}

// One item that is not a string rejects the whole array; an empty array is accepted.
std::vector<std::string> PayloadReader::StringArray(const char* key) const {
    const auto& v = Field(key);
    if (!v.is_array()) Fail(std::string(key) + " must be an array of strings");
    std::vector<std::string> out;
    for (const auto& item : v) {
        if (!item.is_string()) Fail(std::string(key) + " must be an array of strings");
        out.push_back(item.get<std::string>());
    }
    return out;
}

}  // namespace hokm::server
