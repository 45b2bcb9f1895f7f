/*
 * Computes SHA-256 digests, keyed and plain, through OpenSSL's one-shot calls. The hex variants
 * pass the raw digest through ToHex, which turns 32 bytes into 64 lowercase characters.
 */
#include "platform/Hmac.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace hokm {

std::string HmacSha256(std::string_view key, std::string_view data) {
    // Sized for the largest digest OpenSSL can produce; length then says how many bytes were
    // written.
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
         data.size(), out, &length);
    return std::string(reinterpret_cast<char*>(out), length);
}

std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // Read as unsigned, or bytes from 0x80 up could give a negative index. 0xAF becomes "af".
    for (unsigned char c : bytes) {
        hex.push_back(kDigits[c >> 4]);
        hex.push_back(kDigits[c & 15]);
    }
    return hex;
}

std::string HmacSha256Hex(std::string_view key, std::string_view data) { return ToHex(HmacSha256(key, data)); }

std::string Sha256Hex(std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), out, &length, EVP_sha256(), nullptr);
    return ToHex(std::string_view(reinterpret_cast<char*>(out), length));
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    // Sizes must match first, because CRYPTO_memcmp reads a.size() bytes from both inputs.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace hokm
