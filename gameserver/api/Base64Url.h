#pragma once
// Unpadded base64url, the encoding of the parts of a session token.

#include <optional>
#include <string>
#include <string_view>

namespace hokm::server {

std::string Base64UrlEncode(std::string_view bytes);
// Nothing for text outside the alphabet or of an impossible length.
std::optional<std::string> Base64UrlDecode(std::string_view text);

}  // namespace hokm::server

namespace hokm::server {

// Standard (padded) base64, as in an HTTP Basic header.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace hokm::server
