/*
 * Hands the constants and mapping of the layout namespace to QML; toLayout turns table point (0,
 * -190) into pixel (540, 1150).
 */
#include "client/table/TableGeometry.h"

#include "client/table/TableLayout.h"

namespace hokm::client {

double TableGeometry::width() const { return layout::kWidth; }
double TableGeometry::height() const { return layout::kHeight; }
double TableGeometry::cardWidth() const { return layout::kCardWidth; }
double TableGeometry::cardHeight() const { return layout::kCardHeight; }
QPointF TableGeometry::toLayout(QPointF table) const { return layout::ToLayout(table); }

}  // namespace hokm::client
