#include "client/localization/LocalizeRectTransform.h"

#include <QQuickItem>

namespace hokm::client {

void LocalizeRectTransform::ApplyLocalization(int languageIndex) {
    const int value = ValueIndex(languageIndex, _localizedValues.size());
    QQuickItem* element = targetItem();
    if (value < 0 || !element) return;
    const RectTransformProperties& rect = *_localizedValues.at(value);
    if (rect.hasPosition()) element->setPosition(rect.anchoredPosition());
    if (rect.hasSize()) element->setSize(rect.sizeDelta());
}

}  // namespace hokm::client
