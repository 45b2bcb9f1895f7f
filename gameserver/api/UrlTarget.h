#pragma once
// A request target split into its decoded path and query parameters.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hokm::server {

class UrlTarget {
public:
    // Nothing when the target holds a bad %-escape.
    static std::optional<UrlTarget> Parse(std::string_view target);

    const std::string& Path() const { return path_; }
    std::optional<std::string> Param(const std::string& name) const;
    // Every value of a repeated parameter; comma-separated values are split too.
    std::vector<std::string> List(const std::string& name) const;
    // "true"/"1" or "false"/"0"; `fallback` when absent; anything else throws ApiError (invalid argument).
    bool Flag(const std::string& name, bool fallback) const;

private:
    std::string path_;
    std::vector<std::pair<std::string, std::string>> params_;
};

}  // namespace hokm::server
