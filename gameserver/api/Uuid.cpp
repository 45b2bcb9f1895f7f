/*
 * Fills 16 random bytes, stamps the version and variant bits, and prints them as hex in groups of
 * 8-4-4-4-12.
 */
#include "gameserver/api/Uuid.h"

#include <array>
#include <cstdint>

#include "platform/Hmac.h"
#include "platform/Random.h"

namespace hokm::server {

std::string NewUuid() {
    std::array<unsigned char, 16> bytes{};
    CryptoRandom().Fill(bytes.data(), bytes.size());
    // The high half becomes 4, so 0xAB turns into 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // The top two bits become 10, so 0xFF turns into 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    const std::string hex = ToHex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

}  // namespace hokm::server
