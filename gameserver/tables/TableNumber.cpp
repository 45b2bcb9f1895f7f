/*
 * Checks and normalises table numbers given as text, and draws random ones for new tables.
 */
#include "gameserver/tables/TableNumber.h"

#include <limits>

#include "gameserver/api/ApiError.h"
#include <stdexcept>

namespace hokm::server {

std::optional<std::string> TableNumber::Parse(const std::string& text) {
    // The digit and length checks come first so that stoull cannot throw: 16 digits always fit 64
    // bits.
    if (text.empty() || text.size() > 16 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const std::uint64_t value = std::stoull(text);
    if (value == 0 || value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    // Printing the value again drops leading zeros, so "000123456" becomes "123456".
    return std::to_string(value);
}

std::string TableNumber::Required(const std::string& text, const std::string& procedureId) {
    auto id = Parse(text);
    if (!id) throw ApiError(ErrorCode::InvalidArgument, procedureId + ": table_id must be a table number.");
    return *id;
}

std::string TableNumber::Fresh(RandomSource& random, const std::function<bool(const std::string&)>& taken) {
    constexpr int kTriesPerLength = 32;
    std::uint32_t low = 100000;
    // Six digits give 100000 + [0, 900000), that is 100000 to 999999. After 32 taken ids the
    // length grows; at nine digits low * 9 is 900000000, which still fits 32 bits.
    for (int digits = 6; digits <= 9; ++digits, low *= 10) {
        for (int attempt = 0; attempt < kTriesPerLength; ++attempt) {
            const std::string id = std::to_string(low + random.NextBelow(low * 9));
            if (!taken(id)) return id;
        }
    }
    throw std::runtime_error("no free table number");
}

}  // namespace hokm::server
