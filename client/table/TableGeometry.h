#pragma once
// The table's layout for QML: its size, the card size and the mapping from
// table units (origin at the centre, y up) to the pixels of the 1080 x 1920
// layout (origin at the top left, y down).

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>

namespace hokm::client {

class TableGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double width READ width CONSTANT)
    Q_PROPERTY(double height READ height CONSTANT)
    Q_PROPERTY(double cardWidth READ cardWidth CONSTANT)
    Q_PROPERTY(double cardHeight READ cardHeight CONSTANT)

public:
    using QObject::QObject;

    double width() const;
    double height() const;
    double cardWidth() const;
    double cardHeight() const;
    Q_INVOKABLE QPointF toLayout(QPointF table) const;
};

}  // namespace hokm::client
