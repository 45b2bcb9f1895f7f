/*
 * Turns settings JSON into languages, outline styles and materials, and keeps each language's list
 * of outline materials in step with them. Load reads the bytes and hands them to FromJson, where a
 * Reader converts the entries and logs what is wrong with them. Bad input does not stop the load:
 * an unreadable file or a root that is not an object gives empty settings, and a bad entry is
 * dropped or falls back. The setters for the three inputs all end in RebuildOutlineMaterials, so
 * the lists are derived data.
 */
#include "client/localization/LocalizationSettings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <optional>

#include "platform/Log.h"

namespace hokm::client {
namespace {

// Converts single JSON values and logs their problems under one source name, so that a message
// tells which settings it is about.
class Reader {
public:
    explicit Reader(QString source) : source_(std::move(source)) {}

    void Problem(const QString& text) const {
        // Both texts go into one arg call: a percent sign inside the source or the problem, which
        // may quote JSON, is then not taken for a placeholder.
        hokm::Log::Error(QStringLiteral("Localization settings %1: %2").arg(source_, text).toStdString());
    }

    // A missing or unknown colour comes back as an invalid QColor, which
    // OutlineMaterial::Outlined() treats as no outline.
    QColor Color(const QJsonObject& object, const QString& owner) const {
        const QString text = object.value("Color").toString();
        QColor color(text);
        if (!color.isValid()) Problem(QStringLiteral("%1 has no colour \"%2\": drawn without an outline").arg(owner, text));
        return color;
    }

    // Accepts one family name or an array of names in order of preference. toArray() of a string
    // is empty, so only one of the two forms adds names.
    QFont Font(const QJsonValue& value, const QString& owner) const {
        QStringList families;
        if (value.isString()) families << value.toString();
        for (const QJsonValue& family : value.toArray()) families << family.toString();
        // Array entries that are not strings became empty strings above and are dropped here.
        families.removeAll(QString());
        QFont font;
        if (families.isEmpty()) {
            Problem(QStringLiteral("%1 names no font: it keeps the app's font").arg(owner));
            return font;
        }
        font.setFamily(families.first());
        font.setFamilies(families);
        return font;
    }

    // A value that is not an object reads as an empty one, so it has no Name and is left out too.
    std::optional<LanguageProperties> Language(const QJsonValue& value, qsizetype index) const {
        const QJsonObject object = value.toObject();
        LanguageProperties language;
        language.Name = object.value("Name").toString();
        if (language.Name.isEmpty()) {
            Problem(QStringLiteral("language %1 has no Name and is left out").arg(index));
            return std::nullopt;
        }
        language.LocalizedName = object.value("LocalizedName").toString(language.Name);
        const QString direction = object.value("Direction").toString();
        // The comparison is exact, so "rtl" is reported below and does not switch the direction.
        if (direction == QLatin1String("RTL")) {
            language.Direction = TextDirection::RTL;
        } else if (direction != QLatin1String("LTR")) {
            Problem(QStringLiteral("language %1 has the direction \"%2\" (LTR or RTL): left to right")
                        .arg(language.Name, direction));
        }
        language.FontAsset = Font(object.value("FontAsset"), QStringLiteral("language ") + language.Name);
        return language;
    }

private:
    QString source_;
};

}  // namespace

LocalizationSettings LocalizationSettings::Load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Reader(path).Problem(QStringLiteral("cannot be read (%1): no languages").arg(file.errorString()));
        return {};
    }
    return FromJson(file.readAll(), path);
}

LocalizationSettings LocalizationSettings::FromJson(const QByteArray& json, const QString& source) {
    const Reader reader(source);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // This covers failed parsing as well as valid JSON whose root is an array.
    if (!document.isObject()) {
        reader.Problem(QStringLiteral("is not a JSON object (%1 at offset %2): no languages")
                           .arg(error.errorString())
                           .arg(error.offset));
        return {};
    }
    const QJsonObject root = document.object();

    QList<LanguageProperties> languages;
    const QJsonArray languageList = root.value("Languages").toArray();
    for (qsizetype i = 0; i < languageList.size(); ++i) {
        // A left-out language leaves no gap: if entry 1 of 0 to 2 has no Name, entry 2 becomes
        // language 1. The index in the log is the position in the JSON.
        if (auto language = reader.Language(languageList.at(i), i)) languages.append(*language);
    }
    if (languages.isEmpty()) reader.Problem(QStringLiteral("lists no languages"));

    QList<Outline> outlines;
    for (const QJsonValue& value : root.value("Outlines").toArray()) {
        const QJsonObject object = value.toObject();
        Outline outline{object.value("Name").toString(), QColor(), 0};
        outline.Color = reader.Color(object, QStringLiteral("outline ") + outline.Name);
        // A missing or non-numeric thickness reads as 0, which means no outline.
        outline.Thickness = static_cast<float>(object.value("Thickness").toDouble());
        outlines.append(outline);
    }

    QHash<QString, OutlineMaterial> materials;
    const QJsonObject materialTable = root.value("Materials").toObject();
    for (auto it = materialTable.begin(); it != materialTable.end(); ++it) {
        const QJsonObject object = it.value().toObject();
        OutlineMaterial material{it.key(), reader.Color(object, QStringLiteral("material ") + it.key()),
                                 static_cast<float>(object.value("Thickness").toDouble())};
        materials.insert(it.key(), material);
    }

    LocalizationSettings settings;
    // Materials and outlines go in directly and the languages last, so the single rebuild in
    // SetLanguages sees all three.
    settings.materials_ = std::move(materials);
    settings.outlines_ = std::move(outlines);
    settings.SetLanguages(std::move(languages));
    return settings;
}

void LocalizationSettings::SetLanguages(QList<LanguageProperties> languages) {
    languages_ = std::move(languages);
    RebuildOutlineMaterials();
}

void LocalizationSettings::SetOutlines(QList<Outline> outlines) {
    outlines_ = std::move(outlines);
    RebuildOutlineMaterials();
}

void LocalizationSettings::SetMaterials(QHash<QString, OutlineMaterial> materials) {
    materials_ = std::move(materials);
    RebuildOutlineMaterials();
}

// An index outside the language list is ignored. Texts play no part in the outline materials, so
// nothing is rebuilt.
void LocalizationSettings::SetLocalizedTexts(int languageIndex, QHash<QString, QString> texts) {
    if (languageIndex < 0 || languageIndex >= languages_.size()) return;
    languages_[languageIndex].LocalizedTexts = std::move(texts);
}

// This is the key looked up in the material table: "Persian" and "Thick" give "Outlines/Persian
// Thick Outline".
QString LocalizationSettings::MaterialName(const QString& language, const QString& outline) {
    return QStringLiteral("Outlines/%1 %2 Outline").arg(language, outline);
}

// Each language gets one material per outline, in outline order, so an index into Outlines() also
// fits OutlineMaterials. Clearing first keeps a second run from adding duplicates.
void LocalizationSettings::RebuildOutlineMaterials() {
    for (LanguageProperties& language : languages_) {
        language.OutlineMaterials.clear();
        for (const Outline& outline : outlines_) {
            const QString name = MaterialName(language.Name, outline.Name);
            auto found = materials_.constFind(name);
            language.OutlineMaterials.append(found != materials_.constEnd()
                                                 ? *found
                                                 : OutlineMaterial{name, outline.Color, outline.Thickness});
        }
    }
}

}  // namespace hokm::client
