#pragma once
// One language's look of a grid: the corner it fills from and how its cells'
// contents align (Qt alignment flags).

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace hokm::client {

class GridLayoutGroupProperties : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Corner startCorner READ startCorner WRITE setStartCorner NOTIFY changed)
    Q_PROPERTY(Qt::Alignment childAlignment READ childAlignment WRITE setChildAlignment NOTIFY changed)
public:
    enum Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    Q_ENUM(Corner)

    explicit GridLayoutGroupProperties(QObject* parent = nullptr) : QObject(parent) {}

    Corner startCorner() const { return StartCorner; }
    void setStartCorner(Corner corner) {
        if (corner == StartCorner) return;
        StartCorner = corner;
        emit changed();
    }
    Qt::Alignment childAlignment() const { return ChildAlignment; }
    void setChildAlignment(Qt::Alignment alignment) {
        if (alignment == ChildAlignment) return;
        ChildAlignment = alignment;
        emit changed();
    }

signals:
    void changed();

private:
    Corner StartCorner = UpperLeft;
    // Unset (0): the cells keep their own alignment.
    Qt::Alignment ChildAlignment;
};

}  // namespace hokm::client
