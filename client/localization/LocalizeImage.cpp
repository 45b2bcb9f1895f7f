#include "client/localization/LocalizeImage.h"

#include <QVariant>

namespace hokm::client {

void LocalizeImage::setSources(const QList<QUrl>& sources) {
    if (sources == _localizedValues) return;
    _localizedValues = sources;
    emit sourcesChanged();
    if (completed()) ApplyCurrentLanguage();
}

void LocalizeImage::ApplyLocalization(int languageIndex) {
    const int value = ValueIndex(languageIndex, _localizedValues.size());
    if (value < 0 || !target()) return;
    if (!target()->setProperty("source", _localizedValues.at(value))) Warn(QStringLiteral("the element has no source"));
}

}  // namespace hokm::client
