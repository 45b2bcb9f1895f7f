#pragma once
// The matchmaker's query language, the part of it this game uses: terms
// separated by spaces, each `properties.NAME:VALUE`, prefixed with + (must
// match), - (must not match) or nothing (optional, ignored when matching);
// `*` matches everything.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hokm::server {

class MatchmakerQuery {
public:
    // Null when the text is not a query of this form.
    static std::optional<MatchmakerQuery> Parse(const std::string& text);

    // Whether a ticket with these properties satisfies the query.
    bool Matches(const nlohmann::json& stringProperties, const nlohmann::json& numericProperties) const;

private:
    enum class Kind { Required, Excluded, Optional };
    struct Term {
        Kind kind;
        std::string property;
        std::string value;
    };
    static bool TermHolds(const Term& term, const nlohmann::json& strings, const nlohmann::json& numbers);

    std::vector<Term> terms_;
};

}  // namespace hokm::server
