#pragma once
// The settings resource "Settings": the supported languages (name, name shown
// to users, direction, font) and the outline styles. Each language draws each
// outline style with its own material, the one named
// "Outlines/<language> <outline> Outline" in the resource's material table,
// or the style itself when the table has none by that name.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include "client/localization/LanguageProperties.h"
#include "client/localization/Outline.h"
#include "client/localization/OutlineMaterial.h"

namespace hokm::client {

class LocalizationSettings {
public:
    static constexpr const char* kResourcePath = ":/localization/Settings.json";

    // Reads the resource; what cannot be read is logged and left out.
    static LocalizationSettings Load(const QString& path = QString::fromLatin1(kResourcePath));
    static LocalizationSettings FromJson(const QByteArray& json, const QString& source);

    const QList<LanguageProperties>& Languages() const { return languages_; }
    const QList<Outline>& Outlines() const { return outlines_; }

    // Edits: each one rebuilds every language's outline materials.
    void SetLanguages(QList<LanguageProperties> languages);
    void SetOutlines(QList<Outline> outlines);
    void SetMaterials(QHash<QString, OutlineMaterial> materials);

    // Filled from the text table.
    void SetLocalizedTexts(int languageIndex, QHash<QString, QString> texts);

    static QString MaterialName(const QString& language, const QString& outline);

private:
    void RebuildOutlineMaterials();

    QList<LanguageProperties> languages_;
    QList<Outline> outlines_;
    QHash<QString, OutlineMaterial> materials_;
};

}  // namespace hokm::client
