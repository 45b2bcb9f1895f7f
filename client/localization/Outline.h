#pragma once
// One outline style shared by all languages; each language draws it with its
// own material (see LocalizationSettings).

#include <QColor>
#include <QString>

namespace hokm::client {

struct Outline {
    QString Name;
    QColor Color;
    float Thickness = 0;
};

}  // namespace hokm::client
