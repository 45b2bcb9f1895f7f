/*
 * Applies one language's order and child alignment to a row or column. A row is reversed through
 * its layout direction, a column by restacking its children, with orderReversed_ remembering which
 * way they stand.
 */
#include "client/localization/LocalizeHorizontalOrVerticalLayoutGroup.h"

#include <QQuickItem>

#include "client/localization/LayoutMirror.h"

namespace hokm::client {

void LocalizeHorizontalOrVerticalLayoutGroup::ApplyValue(int valueIndex) {
    if (!targetItem()) return;
    FollowMirroring();
    Apply(*_localizedValues.at(valueIndex));
}

void LocalizeHorizontalOrVerticalLayoutGroup::Apply(const HorizontalOrVerticalLayoutGroupProperties& value) {
    QQuickItem* group = targetItem();
    const bool row = group->inherits("QQuickRow") || group->inherits("QQuickRowLayout");
    const bool column = group->inherits("QQuickColumn") || group->inherits("QQuickColumnLayout");
    if (!row && !column) {
        Warn(QStringLiteral("it localizes a Row, Column, RowLayout or ColumnLayout"));
        return;
    }
    if (row) {
        LayoutMirror::ShowLayoutDirection(group, value.reverseArrangment() ? Qt::RightToLeft : Qt::LeftToRight);
    } else {
        SetReversedOrder(value.reverseArrangment());
    }
    if (value.childAlignment() == Qt::Alignment()) return;
    // QQuickLinearLayout is the common base of RowLayout and ColumnLayout; Row and Column do not
    // have it.
    if (group->inherits("QQuickLinearLayout")) {
        LayoutMirror::ShowChildAlignment(group, value.childAlignment());
    } else {
        Warn(QStringLiteral("a positioner places its children itself: childAlignment needs a RowLayout or ColumnLayout"));
    }
}

// Restacking reverses whatever order is there, so a second run would undo the first. The
// comparison with orderReversed_ makes repeated applies, such as after a mirroring change,
// harmless.
void LocalizeHorizontalOrVerticalLayoutGroup::SetReversedOrder(bool reversed) {
    if (reversed == orderReversed_) return;
    orderReversed_ = reversed;
    // A column places its children in their stacking order: restack them backwards.
    const QList<QQuickItem*> children = targetItem()->childItems();
    if (children.isEmpty()) return;
    QQuickItem* first = children.first();
    // The list is a copy and keeps the old order while the items move. From A, B, C, B goes before
    // A (B, A, C), then C before B (C, B, A).
    for (qsizetype i = 1; i < children.size(); ++i) {
        children.at(i)->stackBefore(first);
        first = children.at(i);
    }
}

}  // namespace hokm::client
