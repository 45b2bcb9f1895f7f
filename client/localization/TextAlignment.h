#pragma once
// A text's alignment as one value (vertical and horizontal together) and the
// mirroring rule of the text localizers. Each right alignment is its left
// counterpart plus 3; the rule looks at the value's name.

#include <QObject>

#include "client/localization/TextDirection.h"

namespace hokm::client {

class TextAlignment {
    Q_GADGET
public:
    enum Options {
        TopLeft = 0,
        TopCenter = 1,
        TopJustified = 2,
        TopRight = 3,
        MiddleLeft = 4,
        MiddleCenter = 5,
        MiddleJustified = 6,
        MiddleRight = 7,
        BottomLeft = 8,
        BottomCenter = 9,
        BottomJustified = 10,
        BottomRight = 11,
    };
    Q_ENUM(Options)

    // Normal sense: on a right-to-left language a left alignment becomes the
    // matching right one, on a left-to-right language a right one becomes left.
    // The reversed sense does the opposite. Any other alignment stays.
    static Options Mirror(Options alignment, TextDirection direction, bool reversed);

    // From and to the Qt alignment flags of a Text's horizontalAlignment and
    // verticalAlignment (Qt::AlignLeft, Qt::AlignTop, ...).
    static Options FromQt(int horizontal, int vertical);
    static int Horizontal(Options alignment);
    static int Vertical(Options alignment);
};

}  // namespace hokm::client
