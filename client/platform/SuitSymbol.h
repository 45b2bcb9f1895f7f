#pragma once
// Draws the four suit symbols as vector shapes (the hokm marker pictures).

#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <optional>

#include "rules/Card.h"

class QPainter;

namespace hokm::client {

class SuitSymbol {
public:
    // The suit's outline fitted into a unit square (0..1).
    static QPainterPath UnitPath(hokm::Suit suit);
    static bool IsRed(hokm::Suit suit) { return suit == hokm::Suit::Hearts || suit == hokm::Suit::Diamonds; }
    // Paints the symbol with shading into the rectangle.
    static void Paint(QPainter& painter, hokm::Suit suit, const QRectF& rect);
    static QImage Render(hokm::Suit suit, QSize size);
    // "Spades" or "2" (the suit's number).
    static std::optional<hokm::Suit> Parse(const QString& text);
};

}  // namespace hokm::client
