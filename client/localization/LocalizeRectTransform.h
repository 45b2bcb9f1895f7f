#pragma once
// Localizes where an element sits and how big it is: one
// RectTransformProperties per language, in language order.
//     Item {
//         LocalizeRectTransform {
//             RectTransformProperties { anchoredPosition: Qt.point(20, 40) }    // English
//             RectTransformProperties { anchoredPosition: Qt.point(760, 40) }   // Persian
//         }
//     }
// The element's x and y are screen positions: Qt does not mirror them.

#include <QQmlListProperty>

#include "client/localization/Localizer.h"
#include "client/localization/RectTransformProperties.h"

namespace hokm::client {

class LocalizeRectTransform : public hokm::client::Localizer {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("DefaultProperty", "values")
    Q_PROPERTY(QQmlListProperty<hokm::client::RectTransformProperties> values READ values CONSTANT)
public:
    explicit LocalizeRectTransform(QObject* parent = nullptr) : Localizer(parent) {}

    // Applies the current language.
    Q_INVOKABLE void RefreshLocalization() { ApplyCurrentLanguage(); }

    QQmlListProperty<RectTransformProperties> values() {
        return QQmlListProperty<RectTransformProperties>(this, &_localizedValues);
    }

protected:
    qsizetype ValueCount() const override { return _localizedValues.size(); }
    void ApplyValue(int valueIndex) override;

private:
    QList<RectTransformProperties*> _localizedValues;
};

}  // namespace hokm::client
