#pragma once
// The localization service: the languages and their texts, read once from the
// resources "Settings" and "Localization" on first use, and the current
// language, remembered under "Language" in the preferences. C++ uses the
// static operations; QML reads the singleton's properties, and the localizers
// (LocalizeRTLText and the others) re-apply themselves on languageChanged.
// One service per AppServices.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "client/localization/CSVLoader.h"
#include "client/localization/LanguageProperties.h"
#include "client/localization/LocalizationSettings.h"
#include "client/localization/TextDirection.h"

class QJSEngine;
class QQmlEngine;

namespace hokm {
class Prefs;
}

namespace hokm::client {

class LocalizationManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int currentLanguageIndex READ currentLanguageIndex WRITE ChangeLanguageFromQml NOTIFY languageChanged)
    Q_PROPERTY(hokm::client::TextDirections::TextDirection currentLangDirection READ currentLangDirection NOTIFY
                   languageChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY languageChanged)
    Q_PROPERTY(QString localizedName READ localizedName NOTIFY languageChanged)
    Q_PROPERTY(QStringList localizedNames READ localizedNames NOTIFY settingsChanged)
public:
    static constexpr const char* kLanguageKey = "Language";

    // No default constructor: QML would build its own instead of calling create().
    explicit LocalizationManager(hokm::Prefs& prefs, QObject* parent = nullptr);
    ~LocalizationManager() override;

    // The service of the current AppServices, or null when there are none.
    static LocalizationManager* instance();
    // QML's singleton: that service, kept by C++.
    static LocalizationManager* create(QQmlEngine*, QJSEngine*);

    // Where the two resources are read from; before first use (tests).
    void UseResources(QString settingsPath, QString tablePath);

    // The settings; the first use loads them and the table.
    static LocalizationSettings& Settings();
    static void Initialize();
    static void InitializeCSVLoader();
    static void UpdateLocalizedTexts();

    // The key's text in a language; empty when the key or the language is missing.
    static QString GetLocalizedValue(const QString& key, int languageIndex);
    static QString GetLocalizedValue(const QString& key);
    // The same, with its "\\n" pairs as line breaks, for callers that may run
    // without the app's services: then the key itself.
    static QString Text(const QString& key);

    // The cached index, read from "Language" (default 0) the first time.
    static int CurrentLanguageIndex();
    // Stores the index in the preferences and the cache.
    static void SetCurrentLanguageIndex(int languageIndex);
    static TextDirection CurrentLangDirection();
    static QString GetLocalizedName();
    // Makes a configured language current (and stores it) unless it already is.
    static void ChangeLanguage(int languageIndex);
    // The start-up's choice: selects the language only when no choice is
    // stored yet, so the user's choice survives every later start.
    static void ChangeStartLanguage(int languageIndex);

    static int LanguageCount();
    // The language at an index; the first one for an index out of range;
    // null when the settings have no languages.
    static const LanguageProperties* Language(int languageIndex);

    int currentLanguageIndex() const { return CurrentLanguageIndex(); }
    TextDirection currentLangDirection() const { return CurrentLangDirection(); }
    bool rightToLeft() const { return CurrentLangDirection() == TextDirection::RTL; }
    QString localizedName() const { return GetLocalizedName(); }
    QStringList localizedNames() const;
    // For a QML binding outside a text element (a window title): pass
    // currentLanguageIndex so that the binding follows a change.
    Q_INVOKABLE QString text(const QString& key, int languageIndex) const { return GetLocalizedValue(key, languageIndex); }

signals:
    // The current language changed: bindings and localizers follow at once.
    void languageChanged();
    void settingsChanged();

private:
    static LocalizationManager& Self();
    void ChangeLanguageFromQml(int languageIndex) { ChangeLanguage(languageIndex); }
    void FillLanguageTexts();

    hokm::Prefs& prefs_;
    QString settingsPath_;
    QString tablePath_;
    LocalizationSettings settings_;
    bool initialized_ = false;
    std::unique_ptr<CSVLoader> csvLoader_;
    int currentLanguageIndex_ = -1;
};

}  // namespace hokm::client
