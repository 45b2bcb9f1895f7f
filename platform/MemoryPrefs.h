/*
 * Stores preferences as strings in a map that lives as long as the object; the integer accessors
 * of Prefs work through these overrides.
 */
#pragma once
// Preferences held in memory (tests, the simulator, headless tools).

#include <map>

#include "platform/Prefs.h"

namespace hokm {

class MemoryPrefs : public Prefs {
public:
    bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
    std::optional<std::string> GetString(const std::string& key) const override {
        auto it = values_.find(key);
        // Keeps a missing key distinct from a stored empty string.
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    using Prefs::GetString;
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    // Erasing an absent key does nothing.
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace hokm
