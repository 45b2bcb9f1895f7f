#pragma once
// Tolerant field readers for wire records: a key that is absent, or holds a
// value of another type, leaves the field at its initial value.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hokm::protocol {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

inline const Json* FieldOf(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

inline void ReadField(const Json& object, const char* key, std::string& out) {
    if (const Json* v = FieldOf(object, key); v && v->is_string()) out = v->get<std::string>();
}

inline void ReadField(const Json& object, const char* key, bool& out) {
    if (const Json* v = FieldOf(object, key); v && v->is_boolean()) out = v->get<bool>();
}

inline void ReadField(const Json& object, const char* key, std::int32_t& out) {
    const Json* v = FieldOf(object, key);
    if (!v || !v->is_number_integer()) return;
    if (v->is_number_unsigned()) {
        auto u = v->get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) out = static_cast<std::int32_t>(u);
        return;
    }
    auto i = v->get<std::int64_t>();
    if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max()) {
        out = static_cast<std::int32_t>(i);
    }
}

inline void ReadField(const Json& object, const char* key, std::int64_t& out) {
    const Json* v = FieldOf(object, key);
    if (!v || !v->is_number_integer()) return;
    if (v->is_number_unsigned()) {
        auto u = v->get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) out = static_cast<std::int64_t>(u);
        return;
    }
    out = v->get<std::int64_t>();
}

inline void ReadField(const Json& object, const char* key, std::vector<std::string>& out) {
    const Json* v = FieldOf(object, key);
    if (!v || !v->is_array()) return;
    out.clear();
    for (const Json& item : *v) out.push_back(item.is_string() ? item.get<std::string>() : std::string());
}

// The one key of a realtime envelope besides "cid"; empty when there is
// none or several.
inline std::string EnvelopeKey(const Json& envelope) {
    std::string key;
    for (auto it = envelope.begin(); it != envelope.end(); ++it) {
        if (it.key() == "cid") continue;
        if (!key.empty()) return {};
        key = it.key();
    }
    return key;
}

// Parses text as a JSON object; null when it is not one.
inline Json ParseObject(std::string_view text) {
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    return parsed.is_object() ? parsed : Json();
}

}  // namespace hokm::protocol
