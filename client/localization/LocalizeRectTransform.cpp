/*
 * Moves and resizes the target item to the language's values, writing only the parts that were
 * assigned; a target that is no QQuickItem is skipped.
 */
#include "client/localization/LocalizeRectTransform.h"

#include <QQuickItem>

namespace hokm::client {

void LocalizeRectTransform::ApplyValue(int valueIndex) {
    QQuickItem* element = targetItem();
    if (!element) return;
    const RectTransformProperties& rect = *_localizedValues.at(valueIndex);
    if (rect.hasPosition()) element->setPosition(rect.anchoredPosition());
    if (rect.hasSize()) element->setSize(rect.sizeDelta());
}

}  // namespace hokm::client
