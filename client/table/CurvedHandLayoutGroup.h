#pragma once
// An arc layout for QML: its child items sit on a circle arc of maxArcAngle
// degrees, each turned along the arc when childRotation is set.

#include <QtQml/qqmlregistration.h>
#include <QPointF>
#include <QQuickItem>

namespace hokm::client {

class CurvedHandLayoutGroup : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY layoutChanged)
    Q_PROPERTY(double maxArcAngle READ maxArcAngle WRITE setMaxArcAngle NOTIFY layoutChanged)
    Q_PROPERTY(bool childRotation READ childRotation WRITE setChildRotation NOTIFY layoutChanged)
    Q_PROPERTY(double padding READ padding WRITE setPadding NOTIFY layoutChanged)

public:
    explicit CurvedHandLayoutGroup(QQuickItem* parent = nullptr);

    double radius() const { return radius_; }
    double maxArcAngle() const { return maxArcAngle_; }
    bool childRotation() const { return childRotation_; }
    double padding() const { return padding_; }
    void setRadius(double v);
    void setMaxArcAngle(double v);
    void setChildRotation(bool v);
    void setPadding(double v);

    // The arc's size without padding.
    double ArcWidth() const;
    double ArcHeight() const;

    struct Placement {
        QPointF anchored;  // offset from the arc's lowest point, y up
        double rotation;   // degrees, counter-clockwise; 0 without childRotation
    };
    Placement PlacementFor(int index, int count) const;

    // Places every visible child now.
    Q_INVOKABLE void Relayout();

signals:
    void layoutChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void Changed();

    double radius_ = 500;
    double maxArcAngle_ = 60;
    bool childRotation_ = true;
    double padding_ = 0;
};

}  // namespace hokm::client
