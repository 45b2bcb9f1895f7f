/*
 * Builds a text character by character from one CryptoRandom; a length of zero or less gives an
 * empty string.
 */
#include "client/server/RandomHelper.h"

#include "platform/Random.h"

namespace hokm::client {

std::string RandomHelper::GenerateRandomString(int length) {
    CryptoRandom random;
    std::string text;
    for (int i = 0; i < length; ++i) text += Chars[random.NextBelow(static_cast<std::uint32_t>(Chars.size()))];
    return text;
}

}  // namespace hokm::client
