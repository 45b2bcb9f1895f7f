#pragma once
// HMAC-SHA256 and SHA-256 helpers over OpenSSL.

#include <string>
#include <string_view>

namespace hokm {

std::string HmacSha256(std::string_view key, std::string_view data);  // raw 32 bytes
std::string HmacSha256Hex(std::string_view key, std::string_view data);
std::string Sha256Hex(std::string_view data);
std::string ToHex(std::string_view bytes);
// Compares in time independent of where the inputs differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace hokm
