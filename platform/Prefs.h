#pragma once
// The local key-value preferences store. Protected integers carry an HMAC
// tag, so a value edited by hand reads as absent.

#include <optional>
#include <string>

namespace hokm {

class Prefs {
public:
    virtual ~Prefs() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& fallback) const;

    // Protected integers: stored under the key as "value.tag".
    int GetProtectedInt(const std::string& key, int fallback = 0) const;
    void SetProtectedInt(const std::string& key, int value);
    bool HasProtectedInt(const std::string& key) const;

    // The key that signs protected values; set once at start-up.
    void SetProtectionKey(std::string key) { protectionKey_ = std::move(key); }

private:
    std::string Tag(const std::string& key, int value) const;
    std::string protectionKey_;
};

}  // namespace hokm
