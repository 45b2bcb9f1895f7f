/*
 * Applies one language's start corner and child alignment to a grid element. ApplyValue subscribes
 * to the target's mirroring and passes the chosen value to Apply, which finds the kind of grid by
 * class name and sets what that kind supports. Settings a kind cannot take are logged, and the
 * rest still applies.
 */
#include "client/localization/LocalizeGridLayoutGroup.h"

#include <QQuickItem>

#include "client/localization/LayoutMirror.h"

namespace hokm::client {
namespace {

// GridView.verticalLayoutDirection values.
constexpr int kTopToBottom = 0;
constexpr int kBottomToTop = 1;

}  // namespace

void LocalizeGridLayoutGroup::ApplyValue(int valueIndex) {
    if (!targetItem()) return;
    // Must come before a later mirroring change can count: the base class then calls ApplyValue
    // again with the same value.
    FollowMirroring();
    Apply(*_localizedValues.at(valueIndex));
}

void LocalizeGridLayoutGroup::Apply(const GridLayoutGroupProperties& value) {
    QQuickItem* grid = targetItem();
    const bool positioner = grid->inherits("QQuickGrid");
    const bool layout = grid->inherits("QQuickGridLayout");
    const bool view = grid->inherits("QQuickGridView");
    if (!positioner && !layout && !view) {
        Warn(QStringLiteral("it localizes a Grid, GridLayout or GridView"));
        return;
    }
    const GridLayoutGroupProperties::Corner corner = value.startCorner();
    // The corner splits into two independent sides: LowerRight sets both flags, so a GridView runs
    // right to left and bottom to top.
    const bool fromRight = corner == GridLayoutGroupProperties::UpperRight || corner == GridLayoutGroupProperties::LowerRight;
    const bool fromBottom = corner == GridLayoutGroupProperties::LowerLeft || corner == GridLayoutGroupProperties::LowerRight;
    LayoutMirror::ShowLayoutDirection(grid, fromRight ? Qt::RightToLeft : Qt::LeftToRight);
    if (view) {
        // Top to bottom is written too, so that a language with an upper corner undoes an earlier
        // lower one.
        grid->setProperty("verticalLayoutDirection", fromBottom ? kBottomToTop : kTopToBottom);
    } else if (fromBottom) {
        Warn(QStringLiteral("a Grid or GridLayout fills from the top: use a GridView to start at a lower corner"));
    }

    const Qt::Alignment alignment = value.childAlignment();
    // An empty alignment leaves the present one in place.
    if (alignment == Qt::Alignment()) return;
    if (positioner) {
        const int shown = LayoutMirror::Written(static_cast<int>(alignment & Qt::AlignHorizontal_Mask),
                                                LayoutMirror::IsMirrored(grid));
        // Each axis is set only if the value has flags for it: a plain Qt::AlignTop leaves the
        // horizontal alignment alone.
        if (alignment & Qt::AlignHorizontal_Mask) grid->setProperty("horizontalItemAlignment", shown);
        if (alignment & Qt::AlignVertical_Mask) {
            grid->setProperty("verticalItemAlignment", static_cast<int>(alignment & Qt::AlignVertical_Mask));
        }
    } else if (layout) {
        LayoutMirror::ShowChildAlignment(grid, alignment);
    } else {
        Warn(QStringLiteral("a GridView's delegates align themselves: childAlignment is not applied"));
    }
}

}  // namespace hokm::client
