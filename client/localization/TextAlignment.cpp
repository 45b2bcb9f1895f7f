/*
 * Converts between Qt's alignment flags and a single number, row * 4 + column, and mirrors such a
 * number between left and right. The arithmetic relies on the numbering of Options.
 */
#include "client/localization/TextAlignment.h"

#include <QMetaEnum>

namespace hokm::client {
namespace {

constexpr int kColumns = 4;  // left, centre, justified, right
constexpr int kRightStep = 3;

// valueToKey gives null for a number that is no enumerator; such a value holds no side and is
// never mirrored.
bool NameHolds(TextAlignment::Options alignment, const char* side) {
    const char* name = QMetaEnum::fromType<TextAlignment::Options>().valueToKey(alignment);
    return name && QByteArray(name).contains(side);
}

}  // namespace

TextAlignment::Options TextAlignment::Mirror(Options alignment, TextDirection direction, bool reversed) {
    // The reversed sense flips the side: TopLeft (0) on an RTL language becomes TopRight (3), but
    // stays 0 when reversed. A value already on the wanted side is unchanged, so mirroring twice
    // is harmless.
    const bool towardsRight = (direction == TextDirection::RTL) != reversed;
    if (towardsRight && NameHolds(alignment, "Left")) return static_cast<Options>(alignment + kRightStep);
    if (!towardsRight && NameHolds(alignment, "Right")) return static_cast<Options>(alignment - kRightStep);
    return alignment;
}

TextAlignment::Options TextAlignment::FromQt(int horizontal, int vertical) {
    // Without a matching flag the result is the middle row and left column. Right with bottom
    // gives 2 * 4 + 3 = 11, BottomRight.
    int row = 1;
    if (vertical & Qt::AlignTop) row = 0;
    if (vertical & Qt::AlignBottom) row = 2;
    int column = 0;
    if (horizontal & Qt::AlignHCenter) column = 1;
    if (horizontal & Qt::AlignJustify) column = 2;
    if (horizontal & Qt::AlignRight) column = 3;
    return static_cast<Options>(row * kColumns + column);
}

int TextAlignment::Horizontal(Options alignment) {
    static constexpr int kHorizontal[kColumns] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignJustify, Qt::AlignRight};
    // MiddleRight is 7: 7 % 4 = 3 picks right here, and 7 / 4 = 1 picks the centre in Vertical.
    return kHorizontal[alignment % kColumns];
}

int TextAlignment::Vertical(Options alignment) {
    static constexpr int kVertical[3] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return kVertical[alignment / kColumns];
}

}  // namespace hokm::client
