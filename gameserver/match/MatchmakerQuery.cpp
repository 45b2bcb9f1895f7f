/*
 * Parses a query into terms and tests them against one ticket's properties. A single malformed
 * term rejects the whole text, while an empty text yields no terms and therefore matches
 * everything, as "*" does. Required and excluded terms must all pass; optional ones are checked
 * for form only.
 */
#include "gameserver/match/MatchmakerQuery.h"

#include <charconv>
#include <sstream>

namespace hokm::server {

namespace {

constexpr std::string_view kPrefix = "properties.";

// The whole text must be a number: "5" and "5.0" both give 5, "5x" gives null.
std::optional<double> ParseNumber(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<MatchmakerQuery> MatchmakerQuery::Parse(const std::string& text) {
    MatchmakerQuery query;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (word == "*") continue;
        Term term{Kind::Optional, {}, {}};
        if (word[0] == '+' || word[0] == '-') {
            term.kind = word[0] == '+' ? Kind::Required : Kind::Excluded;
            word.erase(0, 1);
        }
        // A lone "+" or "-" is empty by now and is refused here too.
        if (word.compare(0, kPrefix.size(), kPrefix) != 0) return std::nullopt;
        word.erase(0, kPrefix.size());
        auto colon = word.find(':');
        // Name and value must both be non-empty. The first colon splits them, so a value may
        // itself contain colons.
        if (colon == 0 || colon == std::string::npos || colon + 1 == word.size()) return std::nullopt;
        term.property = word.substr(0, colon);
        term.value = word.substr(colon + 1);
        // The length check keeps a single quote character from counting as both ends. Words were
        // split at whitespace before this, so quotes cannot hold a space together.
        if (term.value.size() >= 2 && term.value.front() == '"' && term.value.back() == '"') {
            term.value = term.value.substr(1, term.value.size() - 2);
        }
        query.terms_.push_back(std::move(term));
    }
    return query;
}

bool MatchmakerQuery::TermHolds(const Term& term, const nlohmann::json& strings, const nlohmann::json& numbers) {
    if (strings.is_object()) {
        auto it = strings.find(term.property);
        // A string property of this name decides alone; a numeric one with the same name is then
        // not consulted.
        if (it != strings.end() && it->is_string()) return it->get<std::string>() == term.value;
    }
    if (numbers.is_object()) {
        auto it = numbers.find(term.property);
        auto wanted = ParseNumber(term.value);
        if (it != numbers.end() && it->is_number() && wanted) return it->get<double>() == *wanted;
    }
    return false;
}

bool MatchmakerQuery::Matches(const nlohmann::json& stringProperties, const nlohmann::json& numericProperties) const {
    for (const Term& term : terms_) {
        if (term.kind == Kind::Optional) continue;
        bool holds = TermHolds(term, stringProperties, numericProperties);
        // A missing property does not hold, so it fails a required term and passes an excluded
        // one.
        if ((term.kind == Kind::Required) != holds) return false;
    }
    return true;
}

}  // namespace hokm::server
