/*
 * Builds integers and protected integers on the string storage a subclass supplies. A protected
 * integer is stored as "value.tag", and a read gives the fallback when the tag doesn't match.
 */
#include "platform/Prefs.h"

#include <charconv>

#include "platform/Hmac.h"

namespace hokm {
namespace {

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number in range: "12x" and an empty string both give nothing.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

int Prefs::GetInt(const std::string& key, int fallback) const {
    auto text = GetString(key);
    if (!text) return fallback;
    return ParseInt(*text).value_or(fallback);
}

void Prefs::SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
    return GetString(key).value_or(fallback);
}

std::string Prefs::Tag(const std::string& key, int value) const {
    // Signing the key with the value stops a pair copied to another key from matching. Changing
    // this format or protectionKey_ makes values already stored read as absent.
    return HmacSha256Hex(protectionKey_, key + "=" + std::to_string(value)).substr(0, 32);
}

bool Prefs::HasProtectedInt(const std::string& key) const {
    auto text = GetString(key);
    if (!text) return false;
    auto dot = text->find('.');
    if (dot == std::string::npos) return false;
    auto value = ParseInt(text->substr(0, dot));
    return value && text->substr(dot + 1) == Tag(key, *value);
}

int Prefs::GetProtectedInt(const std::string& key, int fallback) const {
    if (!HasProtectedInt(key)) return fallback;
    auto text = *GetString(key);
    // Both dereferences rely on the HasProtectedInt check above.
    return *ParseInt(text.substr(0, text.find('.')));
}

void Prefs::SetProtectedInt(const std::string& key, int value) {
    SetString(key, std::to_string(value) + "." + Tag(key, value));
}

}  // namespace hokm
