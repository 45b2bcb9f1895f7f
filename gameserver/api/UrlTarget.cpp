/*
 * Splits a request target into a path and a list of name and value pairs, decoding %-escapes on
 * the way. Parse cuts at the separators first and decodes each piece afterwards, and one bad piece
 * rejects the whole target. The lookups then scan the pairs in their original order, so repeated
 * names are kept.
 */
#include "gameserver/api/UrlTarget.h"

#include "gameserver/api/ApiError.h"

namespace hokm::server {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Well-formed UTF-8 only (no overlong forms, surrogates or values past U+10FFFF):
// decoded text ends up in JSON answers.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Number of bytes that must follow the lead byte; 4 marks a byte that can't start a
        // character.
        const std::size_t extra = c < 0x80 ? 0 : c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2
                                                                     : c >= 0xF0 && c <= 0xF4 ? 3 : 4;
        // Rejects a character cut off by the end of the text. For a single byte the added 1 makes
        // the length test false, as no more bytes are needed.
        if (extra == 4 || i + extra >= text.size() + (extra == 0)) return false;
        unsigned char low = 0x80, high = 0xBF;  // range of the second byte
        // The narrowed ranges exclude overlong forms after E0 and F0, surrogates after ED, and
        // values past U+10FFFF after F4.
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
        }
        i += extra + 1;
    }
    return true;
}

// '+' means a space only in query text; in a path it stays a plus. "%41" gives 4 * 16 + 1 = 65,
// the letter A.
std::optional<std::string> Decode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must exist: "%4" at the end of the text is refused.
            if (i + 2 >= text.size()) return std::nullopt;
            const int hi = HexValue(text[i + 1]);
            const int lo = HexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += (plusIsSpace && c == '+') ? ' ' : c;
        }
    }
    // Checked on the finished text, because one character may span several escapes, as in
    // "%C3%A9".
    if (!IsUtf8(out)) return std::nullopt;
    return out;
}

}  // namespace

// Splitting before decoding lets a value contain an escaped separator: "a=x%26y" is one pair with
// the value "x&y".
std::optional<UrlTarget> UrlTarget::Parse(std::string_view target) {
    UrlTarget result;
    const auto question = target.find('?');
    const auto path = Decode(target.substr(0, question), false);
    if (!path) return std::nullopt;
    result.path_ = *path;
    if (question == std::string_view::npos) return result;
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        // Skips the gaps in queries such as "a=1&&b=2".
        if (pair.empty()) continue;
        // Only the first '=' separates, so "a=b=c" has the value "b=c". Without one, the value is
        // empty.
        const auto eq = pair.find('=');
        const auto name = Decode(pair.substr(0, eq), true);
        const auto value = Decode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1), true);
        if (!name || !value) return std::nullopt;
        result.params_.emplace_back(*name, *value);
    }
    return result;
}

// The first of several equal names wins. A parameter without a value is found as empty text, which
// differs from an absent one.
std::optional<std::string> UrlTarget::Param(const std::string& name) const {
    for (const auto& [key, value] : params_)
        if (key == name) return value;
    return std::nullopt;
}

// "ids=a,,b&ids=c" gives a, b and c: empty items are dropped, duplicates kept. Commas are split
// after decoding, so an escaped comma separates too.
std::vector<std::string> UrlTarget::List(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& [key, value] : params_) {
        if (key != name) continue;
        std::size_t start = 0;
        // `start` may equal the size after a trailing comma; substr allows that and yields an
        // empty item.
        while (start <= value.size()) {
            const auto comma = value.find(',', start);
            // Without a further comma the count is huge, and substr cuts it to the rest of the
            // value.
            const std::string item = value.substr(start, comma - start);
            if (!item.empty()) out.push_back(item);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    return out;
}

// A flag that is present but empty, as in "create=", throws and doesn't use the fallback.
bool UrlTarget::Flag(const std::string& name, bool fallback) const {
    const auto value = Param(name);
    if (!value) return fallback;
    if (*value == "true" || *value == "1") return true;
    if (*value == "false" || *value == "0") return false;
    throw ApiError(ErrorCode::InvalidArgument, name + " must be true or false.");
}

}  // namespace hokm::server
