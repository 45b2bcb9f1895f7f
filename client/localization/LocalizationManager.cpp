/*
 * Holds the configured languages with their texts, and the current language index backed by the
 * preferences. The static operations work on the one object owned by AppServices, reached through
 * Self, which needs the services to exist. Settings() loads on first use: Initialize reads the
 * settings, InitializeCSVLoader reads the table, and FillLanguageTexts copies each language's
 * column into the settings, where later lookups find it. A language change passes the range check
 * in ChangeLanguage, then SetCurrentLanguageIndex stores it and signals the localizers.
 */
#include "client/localization/LocalizationManager.h"

#include <QJSEngine>

#include "client/platform/AppServices.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace hokm::client {

LocalizationManager::LocalizationManager(hokm::Prefs& prefs, QObject* parent)
    : QObject(parent),
      prefs_(prefs),
      settingsPath_(QString::fromLatin1(LocalizationSettings::kResourcePath)),
      tablePath_(QString::fromLatin1(CSVLoader::kResourcePath)) {}

LocalizationManager::~LocalizationManager() = default;

LocalizationManager* LocalizationManager::instance() {
    return AppServices::exists() ? &AppServices::instance().localization() : nullptr;
}

LocalizationManager* LocalizationManager::create(QQmlEngine*, QJSEngine*) {
    LocalizationManager* service = instance();
    // Without this the QML engine would take ownership of the singleton and delete an object that
    // AppServices still holds.
    if (service) QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

LocalizationManager& LocalizationManager::Self() { return AppServices::instance().localization(); }

void LocalizationManager::UseResources(QString settingsPath, QString tablePath) {
    settingsPath_ = std::move(settingsPath);
    tablePath_ = std::move(tablePath);
    // The next call of Settings() then reads both resources again from the new paths.
    initialized_ = false;
}

LocalizationSettings& LocalizationManager::Settings() {
    LocalizationManager& self = Self();
    if (!self.initialized_) Initialize();
    return self.settings_;
}

void LocalizationManager::Initialize() {
    LocalizationManager& self = Self();
    self.settings_ = LocalizationSettings::Load(self.settingsPath_);
    InitializeCSVLoader();
    // Comes after initialized_ is set, so a binding that reads the names in response does not
    // start another load.
    emit self.settingsChanged();
}

void LocalizationManager::InitializeCSVLoader() {
    LocalizationManager& self = Self();
    self.csvLoader_ = std::make_unique<CSVLoader>();
    self.csvLoader_->LoadCSV(self.tablePath_);
    self.FillLanguageTexts();
    // Set even when the table could not be read: the texts then stay empty and the file is not
    // tried again on every lookup.
    self.initialized_ = true;
}

void LocalizationManager::UpdateLocalizedTexts() {
    LocalizationManager& self = Self();
    if (!self.csvLoader_) {
        InitializeCSVLoader();
        return;
    }
    // Refills the texts from the table already in memory, without reading the file again.
    self.FillLanguageTexts();
}

void LocalizationManager::FillLanguageTexts() {
    // Uses settings_ directly because initialized_ may still be false during a load, when
    // Settings() would call Initialize again without end.
    const QList<LanguageProperties>& languages = settings_.Languages();
    for (int i = 0; i < languages.size(); ++i) {
        const QString& name = languages.at(i).Name;
        if (csvLoader_->ColumnOf(name) >= 0) {
            settings_.SetLocalizedTexts(i, csvLoader_->GetLocalizedValues(name));
            continue;
        }
        // A language the table has no column for shows the first language's texts.
        const bool fallback = i > 0 && csvLoader_->ColumnOf(languages.first().Name) >= 0;
        hokm::Log::Error(QStringLiteral("Localization table %1 has no column for %2 (a header field holding \"%3\"): %4")
                             .arg(csvLoader_->source(), name, name.toLower(),
                                  fallback ? QStringLiteral("it shows the %1 texts").arg(languages.first().Name)
                                           : QStringLiteral("its texts are empty"))
                             .toStdString());
        // The first language has nothing to fall back on; the empty hash also clears any texts it
        // had.
        settings_.SetLocalizedTexts(i, fallback ? csvLoader_->GetLocalizedValues(languages.first().Name)
                                                : QHash<QString, QString>());
    }
}

QString LocalizationManager::GetLocalizedValue(const QString& key, int languageIndex) {
    const QList<LanguageProperties>& languages = Settings().Languages();
    if (languageIndex < 0 || languageIndex >= languages.size()) return {};
    return languages.at(languageIndex).LocalizedTexts.value(key);
}

QString LocalizationManager::GetLocalizedValue(const QString& key) {
    return GetLocalizedValue(key, CurrentLanguageIndex());
}

QString LocalizationManager::Text(const QString& key) {
    if (!instance()) return key;
    QString text = GetLocalizedValue(key);
    // A table row ends at the line feed, so a text spells its breaks as a backslash and an n; each
    // such pair becomes one real line break here. GetLocalizedValue returns the pair unchanged.
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return text;
}

int LocalizationManager::CurrentLanguageIndex() {
    LocalizationManager& self = Self();
    // -1 marks an index not read yet. Raising a negative stored value to 0 keeps the cache from
    // holding that mark; the upper bound is not checked here.
    if (self.currentLanguageIndex_ < 0) self.currentLanguageIndex_ = std::max(0, self.prefs_.GetInt(kLanguageKey, 0));
    return self.currentLanguageIndex_;
}

void LocalizationManager::SetCurrentLanguageIndex(int languageIndex) {
    LocalizationManager& self = Self();
    // Must be compared before the preference is written. With an empty cache, 0 stored and 1
    // requested, a later comparison would read back the new 1, find no change and emit nothing.
    const bool changed = languageIndex != CurrentLanguageIndex();
    self.prefs_.SetInt(kLanguageKey, languageIndex);
    self.currentLanguageIndex_ = languageIndex;
    // Emitted last, so localizers that respond at once already read the new index.
    if (changed) emit self.languageChanged();
}

TextDirection LocalizationManager::CurrentLangDirection() {
    const LanguageProperties* language = Language(CurrentLanguageIndex());
    return language ? language->Direction : TextDirection::LTR;
}

QString LocalizationManager::GetLocalizedName() {
    const LanguageProperties* language = Language(CurrentLanguageIndex());
    return language ? language->LocalizedName : QString();
}

void LocalizationManager::ChangeLanguage(int languageIndex) {
    if (languageIndex < 0 || languageIndex >= LanguageCount()) {
        hokm::Log::Warning(QStringLiteral("Localization: there is no language %1 (%2 configured); the language stays")
                               .arg(languageIndex)
                               .arg(LanguageCount())
                               .toStdString());
        return;
    }
    if (languageIndex != CurrentLanguageIndex()) SetCurrentLanguageIndex(languageIndex);
}

void LocalizationManager::ChangeStartLanguage(int languageIndex) {
    LocalizationManager& self = Self();
    if (self.prefs_.HasKey(kLanguageKey)) {
        const int stored = CurrentLanguageIndex();
        // With two languages a stored 1 is kept, while a stored 5 falls through and is replaced by
        // the start-up's choice.
        if (stored < LanguageCount()) return;
        hokm::Log::Warning(QStringLiteral("Localization: the stored language %1 is not configured").arg(stored).toStdString());
    }
    ChangeLanguage(languageIndex);
}

int LocalizationManager::LanguageCount() { return static_cast<int>(Settings().Languages().size()); }

const LanguageProperties* LocalizationManager::Language(int languageIndex) {
    const QList<LanguageProperties>& languages = Settings().Languages();
    if (languages.isEmpty()) return nullptr;
    if (languageIndex < 0 || languageIndex >= languages.size()) languageIndex = 0;
    // Points into the settings' own list, so use it at once and do not keep it across a reload.
    return &languages.at(languageIndex);
}

QStringList LocalizationManager::localizedNames() const {
    QStringList names;
    // Follows the settings' order, so a name's position is the index ChangeLanguage takes.
    for (const LanguageProperties& language : Settings().Languages()) names << language.LocalizedName;
    return names;
}

}  // namespace hokm::client
