/*
 * Builds each suit's outline in a unit square with y growing downwards, then maps it into a
 * rectangle and paints it with a gradient, a light edge and a highlight. UnitPath picks and joins
 * the parts, Paint draws the result, and Render calls Paint on a new transparent image.
 */
#include "client/platform/SuitSymbol.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTransform>

namespace hokm::client {
namespace {

// Runs from the bottom tip up the left side to the notch at (0.5, 0.22) and down the right. The
// right half mirrors the left with x turned into 1 - x, as in 0.04 and 0.96, so a change to one
// side needs the same on the other.
QPainterPath Heart() {
    QPainterPath p;
    p.moveTo(0.5, 0.95);
    p.cubicTo(0.18, 0.72, 0.02, 0.52, 0.04, 0.32);
    p.cubicTo(0.06, 0.12, 0.22, 0.05, 0.33, 0.06);
    p.cubicTo(0.42, 0.07, 0.48, 0.13, 0.5, 0.22);
    p.cubicTo(0.52, 0.13, 0.58, 0.07, 0.67, 0.06);
    p.cubicTo(0.78, 0.05, 0.94, 0.12, 0.96, 0.32);
    p.cubicTo(0.98, 0.52, 0.82, 0.72, 0.5, 0.95);
    p.closeSubpath();
    return p;
}

// The foot shared by clubs and spades. It starts as a point at y 0.55, inside the shape above it,
// so the union has no gap, and widens to 0.4 at the base.
QPainterPath Stem() {
    QPainterPath p;
    p.moveTo(0.5, 0.55);
    p.cubicTo(0.5, 0.8, 0.42, 0.9, 0.3, 0.96);
    p.lineTo(0.7, 0.96);
    p.cubicTo(0.58, 0.9, 0.5, 0.8, 0.5, 0.55);
    p.closeSubpath();
    return p;
}

// The lower edges meet in a notch at (0.5, 0.67), below the point where the stem starts, so the
// two overlap.
QPainterPath SpadeBlade() {
    QPainterPath p;
    p.moveTo(0.5, 0.03);
    p.cubicTo(0.32, 0.25, 0.04, 0.4, 0.05, 0.6);
    p.cubicTo(0.06, 0.76, 0.2, 0.82, 0.31, 0.8);
    p.cubicTo(0.4, 0.79, 0.46, 0.74, 0.5, 0.67);
    p.cubicTo(0.54, 0.74, 0.6, 0.79, 0.69, 0.8);
    p.cubicTo(0.8, 0.82, 0.94, 0.76, 0.95, 0.6);
    p.cubicTo(0.96, 0.4, 0.68, 0.25, 0.5, 0.03);
    p.closeSubpath();
    return p;
}

// The lower circles have centres 0.48 apart, more than their two radii of 0.21 together, which
// leaves a gap of 0.06; the core rectangle closes it. Each part is enlarged before it is united.
template <class Scale>
QPainterPath Club(Scale big) {
    auto circle = [&](double x, double y) {
        QPainterPath c;
        c.addEllipse(QPointF(x, y), 0.21, 0.21);
        return big(c);
    };
    QPainterPath core;
    core.addRect(QRectF(0.4, 0.35, 0.2, 0.3));
    return circle(0.5, 0.27).united(circle(0.26, 0.58)).united(circle(0.74, 0.58)).united(big(core)).united(big(Stem()));
}

// The sides bend inward: the control point (0.66, 0.3) lies nearer the centre than (0.69, 0.26),
// the middle of the straight edge.
QPainterPath Diamond() {
    QPainterPath p;
    p.moveTo(0.5, 0.02);
    p.quadTo(0.66, 0.3, 0.88, 0.5);
    p.quadTo(0.66, 0.7, 0.5, 0.98);
    p.quadTo(0.34, 0.7, 0.12, 0.5);
    p.quadTo(0.34, 0.3, 0.5, 0.02);
    p.closeSubpath();
    return p;
}

}  // namespace

QPainterPath SuitSymbol::UnitPath(hokm::Suit suit) {
    // Path unions flatten curves at the path's own scale, so the shapes are
    // joined at a large scale and only then shrunk to the unit square.
    auto big = [](const QPainterPath& unit) { return QTransform::fromScale(1000, 1000).map(unit); };
    QPainterPath path;
    switch (suit) {
        case hokm::Suit::Clubs: path = Club(big); break;
        case hokm::Suit::Diamonds: path = big(Diamond()); break;
        case hokm::Suit::Spades: path = big(SpadeBlade()).united(big(Stem())); break;
        case hokm::Suit::Hearts: path = big(Heart()); break;
    }
    return QTransform::fromScale(0.001, 0.001).map(path);
}

void SuitSymbol::Paint(QPainter& painter, hokm::Suit suit, const QRectF& rect) {
    // Points are scaled first and shifted second: with a 40 by 40 rectangle at (10, 20), the unit
    // point (0.5, 0.5) lands on (30, 40).
    QTransform toRect = QTransform::fromTranslate(rect.x(), rect.y()).scale(rect.width(), rect.height());
    QPainterPath path = toRect.map(UnitPath(suit));
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    if (IsRed(suit)) {
        fill.setColorAt(0, QColor("#ff5a5f"));
        fill.setColorAt(1, QColor("#b3122a"));
    } else {
        fill.setColorAt(0, QColor("#4a4f5c"));
        fill.setColorAt(1, QColor("#101218"));
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The edge is 4.5 percent of the width but at least 1, so it does not fade away on small
    // symbols.
    painter.setPen(QPen(QColor(255, 255, 255, 235), std::max(1.0, rect.width() * 0.045), Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(path);
    // A soft highlight on the upper left.
    painter.setClipPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 50));
    painter.drawEllipse(QRectF(rect.x() + rect.width() * 0.1, rect.y() + rect.height() * 0.05,
                               rect.width() * 0.45, rect.height() * 0.35));
    // Drops the clip together with the pen and brush, so the caller's painter keeps its own state.
    painter.restore();
}

QImage SuitSymbol::Render(hokm::Suit suit, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The margin leaves room for the half of the pen that falls outside the path; a 100 by 100
    // image is drawn into 88 by 88.
    double inset = std::min(size.width(), size.height()) * 0.06;
    Paint(painter, suit, QRectF(QPointF(0, 0), size).adjusted(inset, inset, -inset, -inset));
    return image;
}

std::optional<hokm::Suit> SuitSymbol::Parse(const QString& text) {
    bool isNumber = false;
    int number = text.toInt(&isNumber);
    if (isNumber) {
        // Comparing with the number written back accepts 2 but refuses 02 and +2. A refused number
        // is not tried as a name.
        if (number < 0 || number > 3 || text != QString::number(number)) return std::nullopt;
        return static_cast<hokm::Suit>(number);
    }
    return hokm::SuitFromName(text.toStdString());
}

}  // namespace hokm::client
