#pragma once
// Localizes a row or a column (Row, Column, RowLayout, ColumnLayout): one
// HorizontalOrVerticalLayoutGroupProperties per language, in language order.
//     Row {
//         LocalizeHorizontalOrVerticalLayoutGroup {
//             HorizontalOrVerticalLayoutGroupProperties { reverseArrangment: false }  // English
//             HorizontalOrVerticalLayoutGroupProperties { reverseArrangment: true }   // Persian
//         }
//     }
// A reversed row runs right to left on screen, whatever LayoutMirroring Qt
// applies to it; a reversed column runs bottom to top. childAlignment sets
// each child's Layout.alignment of a RowLayout or ColumnLayout (positioners
// place their children themselves).

#include <QQmlListProperty>

#include "client/localization/HorizontalOrVerticalLayoutGroupProperties.h"
#include "client/localization/Localizer.h"

namespace hokm::client {

class LocalizeHorizontalOrVerticalLayoutGroup : public hokm::client::Localizer {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("DefaultProperty", "values")
    Q_PROPERTY(QQmlListProperty<hokm::client::HorizontalOrVerticalLayoutGroupProperties> values READ values CONSTANT)
public:
    explicit LocalizeHorizontalOrVerticalLayoutGroup(QObject* parent = nullptr) : Localizer(parent) {}

    QQmlListProperty<HorizontalOrVerticalLayoutGroupProperties> values() {
        return QQmlListProperty<HorizontalOrVerticalLayoutGroupProperties>(this, &_localizedValues);
    }

protected:
    qsizetype ValueCount() const override { return _localizedValues.size(); }
    void ApplyValue(int valueIndex) override;

private:
    void Apply(const HorizontalOrVerticalLayoutGroupProperties& value);
    void SetReversedOrder(bool reversed);

    QList<HorizontalOrVerticalLayoutGroupProperties*> _localizedValues;
    bool orderReversed_ = false;
};

}  // namespace hokm::client
