// The text localizers' mirroring rule on the alignment values.
#include <gtest/gtest.h>

#include <QMetaEnum>

#include "client/localization/TextAlignment.h"

namespace hokm::client {
namespace {

using A = TextAlignment;

// Compares and prints alignments by key, so a failure reads TopRight rather than a number.
// QMetaEnum::fromType requires Options to stay registered with Qt's meta-object system.
std::string Name(A::Options alignment) {
    return QMetaEnum::fromType<A::Options>().valueToKey(alignment);
}

// Mirror does not swap sides but sends both left and right to the language's side: right for RTL,
// left for LTR, and the opposite when reversed. Centred and justified values pass through, and the
// vertical part is kept, so MiddleLeft in RTL becomes MiddleRight.
TEST(TextAlignmentTest, MirrorsLeftAndRightByTheLanguagesDirection) {
    struct Case {
        A::Options from;
        TextDirection direction;
        bool reversed;
        A::Options to;
    } cases[] = {
        {A::TopLeft, TextDirection::RTL, false, A::TopRight},
        {A::TopRight, TextDirection::RTL, false, A::TopRight},
        {A::MiddleLeft, TextDirection::RTL, false, A::MiddleRight},
        {A::BottomRight, TextDirection::LTR, false, A::BottomLeft},
        {A::BottomLeft, TextDirection::LTR, false, A::BottomLeft},
        {A::TopCenter, TextDirection::RTL, false, A::TopCenter},
        {A::MiddleJustified, TextDirection::LTR, false, A::MiddleJustified},
        // The reversed sense.
        {A::TopRight, TextDirection::RTL, true, A::TopLeft},
        {A::TopLeft, TextDirection::RTL, true, A::TopLeft},
        {A::MiddleLeft, TextDirection::LTR, true, A::MiddleRight},
        {A::BottomCenter, TextDirection::LTR, true, A::BottomCenter},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Name(A::Mirror(c.from, c.direction, c.reversed)), Name(c.to))
            << Name(c.from) << (c.direction == TextDirection::RTL ? " RTL" : " LTR") << (c.reversed ? " reversed" : "");
    }
}

// Localizers may apply the same language repeatedly, so Mirror must be idempotent: TopLeft in RTL
// gives TopRight, and TopRight gives TopRight again.
TEST(TextAlignmentTest, MirroringAgainInTheSameLanguageChangesNothing) {
    // Walking the values as ints relies on them being consecutive, with TopLeft the lowest and
    // BottomRight the highest.
    for (int value = A::TopLeft; value <= A::BottomRight; ++value) {
        for (TextDirection direction : {TextDirection::LTR, TextDirection::RTL}) {
            for (bool reversed : {false, true}) {
                const A::Options once = A::Mirror(static_cast<A::Options>(value), direction, reversed);
                EXPECT_EQ(A::Mirror(once, direction, reversed), once) << Name(static_cast<A::Options>(value));
            }
        }
    }
}

TEST(TextAlignmentTest, QtFlagsMapBothWays) {
    EXPECT_EQ(A::FromQt(Qt::AlignLeft, Qt::AlignTop), A::TopLeft);
    EXPECT_EQ(A::FromQt(Qt::AlignRight, Qt::AlignVCenter), A::MiddleRight);
    EXPECT_EQ(A::FromQt(Qt::AlignHCenter, Qt::AlignBottom), A::BottomCenter);
    EXPECT_EQ(A::FromQt(Qt::AlignJustify, Qt::AlignTop), A::TopJustified);
    // The round trip shows that no two alignments in the range share the same pair of Qt flags.
    for (int value = A::TopLeft; value <= A::BottomRight; ++value) {
        const auto alignment = static_cast<A::Options>(value);
        EXPECT_EQ(A::FromQt(A::Horizontal(alignment), A::Vertical(alignment)), alignment) << Name(alignment);
    }
}

}  // namespace
}  // namespace hokm::client
