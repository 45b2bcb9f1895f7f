/*
 * Writes the language's picture to the target's source property, warning if that fails.
 */
#include "client/localization/LocalizeImage.h"

#include <QVariant>

namespace hokm::client {

void LocalizeImage::ApplyValue(int valueIndex) {
    if (!target()->setProperty("source", Value(valueIndex))) Warn(QStringLiteral("the element has no source"));
}

}  // namespace hokm::client
