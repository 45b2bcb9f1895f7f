/*
 * Works out points on a circle arc and centres the visible children on them. A changed setting
 * goes through Changed, which updates the implicit size, emits the shared signal and requests a
 * polish. Relayout then runs from updatePolish, so several changes before a frame cost one layout.
 * Added or removed children and a new geometry request a polish too.
 */
#include "client/table/CurvedHandLayoutGroup.h"

#include <QtMath>
#include <algorithm>

namespace hokm::client {

CurvedHandLayoutGroup::CurvedHandLayoutGroup(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, false);
    Changed();
}

void CurvedHandLayoutGroup::setRadius(double v) {
    if (radius_ == v) return;
    radius_ = v;
    Changed();
}
void CurvedHandLayoutGroup::setMaxArcAngle(double v) {
    if (maxArcAngle_ == v) return;
    maxArcAngle_ = v;
    Changed();
}
void CurvedHandLayoutGroup::setChildRotation(bool v) {
    if (childRotation_ == v) return;
    childRotation_ = v;
    Changed();
}
void CurvedHandLayoutGroup::setPadding(double v) {
    if (padding_ == v) return;
    padding_ = v;
    Changed();
}

// The straight distance between the arc's ends: radius 500 and 60 degrees give 2 * 500 * sin 30 =
// 500.
double CurvedHandLayoutGroup::ArcWidth() const { return 2 * radius_ * std::sin(qDegreesToRadians(maxArcAngle_ / 2)); }

// The rise from the lowest point to the ends: radius 500 and 60 degrees give 500 - 433, about 67.
double CurvedHandLayoutGroup::ArcHeight() const {
    return radius_ - radius_ * std::cos(qDegreesToRadians(maxArcAngle_ / 2));
}

CurvedHandLayoutGroup::Placement CurvedHandLayoutGroup::PlacementFor(int index, int count) const {
    // The first and last child sit on the arc's ends, so count - 1 gaps share the angle: five
    // children over 60 degrees stand at -30, -15, 0, 15 and 30. The test on count avoids a
    // division by zero.
    const double step = count > 1 ? std::min(maxArcAngle_ / (count - 1), maxArcAngle_) : maxArcAngle_;
    const double a = step * index - maxArcAngle_ / 2;
    const double rad = qDegreesToRadians(a);
    return Placement{QPointF(std::sin(rad) * radius_, radius_ - std::cos(rad) * radius_), childRotation_ ? a : 0.0};
}

void CurvedHandLayoutGroup::Relayout() {
    QList<QQuickItem*> children;
    for (QQuickItem* child : childItems()) {
        if (child->isVisible()) children.append(child);
    }
    const int n = static_cast<int>(children.size());
    // The base is the arc's lowest point in item coordinates. Offsets are y up and item y grows
    // downwards, hence the subtraction below, which puts the centres of the end children at the
    // padding from the top.
    const double baseX = padding_ + ArcWidth() / 2;
    const double baseY = padding_ + ArcHeight();
    for (int i = 0; i < n; ++i) {
        QQuickItem* child = children[i];
        const Placement p = PlacementFor(i, n);
        child->setTransformOrigin(QQuickItem::Center);
        child->setPosition(QPointF(baseX + p.anchored.x() - child->width() / 2,
                                   baseY - p.anchored.y() - child->height() / 2));
        // QML turns clockwise.
        child->setRotation(-p.rotation);
    }
}

void CurvedHandLayoutGroup::Changed() {
    setImplicitSize(ArcWidth() + 2 * padding_, ArcHeight() + 2 * padding_);
    emit layoutChanged();
    polish();
}

void CurvedHandLayoutGroup::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange) polish();
    QQuickItem::itemChange(change, value);
}

void CurvedHandLayoutGroup::updatePolish() { Relayout(); }

void CurvedHandLayoutGroup::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    polish();
}

}  // namespace hokm::client
