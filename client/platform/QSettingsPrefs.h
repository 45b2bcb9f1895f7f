#pragma once
// The preferences store on QSettings (an INI file in the user's config
// folder). The key that signs protected integers is drawn once per install
// from the system's random source and kept in a separate settings file, so
// clearing the store (account deletion) keeps it and a copied preferences
// file does not carry it.

#include <QSettings>
#include <QString>
#include <memory>

#include "platform/Prefs.h"

namespace hokm::client {

class QSettingsPrefs : public hokm::Prefs {
public:
    // Both paths are INI files; they are created when missing.
    QSettingsPrefs(const QString& storePath, const QString& installKeyPath);
    // The user's own files under QStandardPaths::AppConfigLocation.
    static std::unique_ptr<QSettingsPrefs> ForUser();

    bool HasKey(const std::string& key) const override;
    std::optional<std::string> GetString(const std::string& key) const override;
    using Prefs::GetString;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

private:
    // Keys may hold '/' or '\' (user ids), which QSettings reads as groups.
    static QString StorageKey(const std::string& key);
    static std::string LoadOrCreateInstallKey(const QString& path);

    mutable QSettings store_;
};

}  // namespace hokm::client
