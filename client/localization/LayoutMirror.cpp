/*
 * Writes directions and alignments so that the user sees the requested side whether or not Qt
 * mirrors the item. IsMirrored reads the attached property that Of looks up; under mirroring the
 * Show functions write the flipped value, which Qt's own mirroring turns back into the requested
 * one.
 */
#include "client/localization/LayoutMirror.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

namespace hokm::client {

QQmlProperty LayoutMirror::Of(QObject* item) {
    QQmlContext* context = item ? qmlContext(item) : nullptr;
    if (!context) return {};
    return QQmlProperty(item, QStringLiteral("LayoutMirroring.enabled"), context);
}

bool LayoutMirror::IsMirrored(QObject* item) {
    QQmlProperty enabled = Of(item);
    return enabled.isValid() && enabled.read().toBool();
}

int LayoutMirror::Flip(int alignment) {
    const int sides = alignment & (Qt::AlignLeft | Qt::AlignRight);
    // Flips only when exactly one side is set: AlignLeft with AlignVCenter becomes AlignRight with
    // AlignVCenter, while neither or both sides stay as they are.
    if (sides == Qt::AlignLeft || sides == Qt::AlignRight) alignment ^= Qt::AlignLeft | Qt::AlignRight;
    return alignment;
}

Qt::LayoutDirection LayoutMirror::Flip(Qt::LayoutDirection direction) {
    if (direction == Qt::LeftToRight) return Qt::RightToLeft;
    if (direction == Qt::RightToLeft) return Qt::LeftToRight;
    return direction;
}

void LayoutMirror::ShowLayoutDirection(QObject* item, Qt::LayoutDirection shown) {
    const Qt::LayoutDirection written = IsMirrored(item) ? Flip(shown) : shown;
    item->setProperty("layoutDirection", QVariant::fromValue(written));
}

void LayoutMirror::ShowChildAlignment(QQuickItem* layout, Qt::Alignment shown) {
    const int written = Written(static_cast<int>(shown), IsMirrored(layout));
    for (QQuickItem* child : layout->childItems()) {
        QQmlContext* context = qmlContext(child);
        // Attached properties are resolved through a QML context, so a child without one is
        // skipped.
        if (!context) continue;
        QQmlProperty alignment(child, QStringLiteral("Layout.alignment"), context);
        if (alignment.isValid()) alignment.write(QVariant::fromValue(Qt::Alignment(written)));
    }
}

}  // namespace hokm::client
