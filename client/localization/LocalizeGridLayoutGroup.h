#pragma once
// Localizes a grid (Grid, GridLayout, GridView): one GridLayoutGroupProperties
// per language, in language order. The start corner's side sets the grid's
// layout direction as the user sees it; a lower corner fills a GridView from
// the bottom (Grid and GridLayout always fill from the top). childAlignment
// sets a Grid's item alignments or each GridLayout child's Layout.alignment.

#include <QQmlListProperty>

#include "client/localization/GridLayoutGroupProperties.h"
#include "client/localization/Localizer.h"

namespace hokm::client {

class LocalizeGridLayoutGroup : public hokm::client::Localizer {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("DefaultProperty", "values")
    Q_PROPERTY(QQmlListProperty<hokm::client::GridLayoutGroupProperties> values READ values CONSTANT)
public:
    explicit LocalizeGridLayoutGroup(QObject* parent = nullptr) : Localizer(parent) {}

    QQmlListProperty<GridLayoutGroupProperties> values() {
        return QQmlListProperty<GridLayoutGroupProperties>(this, &_localizedValues);
    }

protected:
    qsizetype ValueCount() const override { return _localizedValues.size(); }
    void ApplyValue(int valueIndex) override;

private:
    void Apply(const GridLayoutGroupProperties& value);

    QList<GridLayoutGroupProperties*> _localizedValues;
};

}  // namespace hokm::client
