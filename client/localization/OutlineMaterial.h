#pragma once
// How a text draws its outline: Qt's Text draws a one-pixel outline in the
// colour, so any thickness above 0 turns the outline on.

#include <QColor>
#include <QString>

namespace hokm::client {

struct OutlineMaterial {
    QString Name;
    QColor Color;
    float Thickness = 0;

    bool Outlined() const { return Thickness > 0 && Color.isValid() && Color.alpha() > 0; }
};

}  // namespace hokm::client
