#pragma once
// One supported language; languages are referred to by their index in the
// settings' order.

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>

#include "client/localization/OutlineMaterial.h"
#include "client/localization/TextDirection.h"

namespace hokm::client {

struct LanguageProperties {
    // Its lower-case form finds the language's column in the text table.
    QString Name;
    // The name shown to users.
    QString LocalizedName;
    TextDirection Direction = TextDirection::LTR;
    // The family (and fallbacks) the language's texts are drawn in.
    QFont FontAsset;
    // Key to text, filled from the text table.
    QHash<QString, QString> LocalizedTexts;
    // One per outline style, in the settings' order.
    QList<OutlineMaterial> OutlineMaterials;
};

}  // namespace hokm::client
