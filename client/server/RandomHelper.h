#pragma once
// Random texts from a cryptographically secure generator.

#include <string>
#include <string_view>

namespace hokm::client {

class RandomHelper {
public:
    // No letter O or R, no digit 0.
    static constexpr std::string_view Chars = "ABCDEFGHIJKLMNPQSTUVWXYZ123456789";

    // length characters, each drawn independently and uniformly from Chars.
    static std::string GenerateRandomString(int length);
};

}  // namespace hokm::client
