/*
 * Converts between raw bytes and base64 text by shifting bits through a 32-bit buffer, where
 * `bits` counts those not yet written out. Encoding and decoding mirror each other, and the
 * standard form is first rewritten to the URL alphabet so that one decoder serves both. Bad input
 * gives an empty optional, not an exception.
 */
#include "gameserver/api/Base64Url.h"

#include <array>
#include <cstdint>

namespace hokm::server {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}
}  // namespace

std::string Base64UrlEncode(std::string_view bytes) {
    std::string out;
    // Rounds up to the unpadded length: 1 byte needs 2 characters, 2 need 3, 3 need 4.
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        buffer = (buffer << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kAlphabet[(buffer >> bits) & 0x3F];
        }
    }
    // Two or four bits remain here; they are padded with zeros on the right. The byte "M" (77)
    // gives 19 and then 16, so "TQ".
    if (bits > 0) out += kAlphabet[(buffer << (6 - bits)) & 0x3F];
    return out;
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
    // A single character left over carries 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int v = ValueOf(c);
        if (v < 0) return std::nullopt;
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    // Leftover bits must be zero, so each token has exactly one spelling.
    if ((buffer & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

}  // namespace hokm::server

namespace hokm::server {

std::optional<std::string> Base64Decode(std::string_view text) {
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    // A copy is translated, and '-' and '_' are refused, since after translation they would pass
    // for '+' and '/'.
    std::string urlForm(text);
    for (char& c : urlForm) {
        if (c == '+') c = '-';
        else if (c == '/') c = '_';
        else if (c == '-' || c == '_') return std::nullopt;
    }
    return Base64UrlDecode(urlForm);
}

}  // namespace hokm::server
