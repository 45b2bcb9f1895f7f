#include "client/localization/LocalizeImage.h"

#include <QVariant>

namespace hokm::client {

void LocalizeImage::setSources(const QList<QUrl>& sources) {
    if (sources == _localizedValues) return;
    _localizedValues = sources;
    emit sourcesChanged();
    if (completed()) ApplyCurrentLanguage();
}

void LocalizeImage::ApplyValue(int valueIndex) {
    if (!target()->setProperty("source", _localizedValues.at(valueIndex))) Warn(QStringLiteral("the element has no source"));
}

}  // namespace hokm::client
