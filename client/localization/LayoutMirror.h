#pragma once
// Qt's own mirroring of an item (a LayoutMirroring set on it or inherited from
// a parent), so that a localizer can set what the user sees whatever the
// mirroring: under mirroring Qt shows an item's left as its right.

#include <QQmlProperty>
#include <Qt>

class QObject;
class QQuickItem;

namespace hokm::client {

class LayoutMirror {
public:
    // The item's LayoutMirroring.enabled; invalid for an object not made by QML.
    static QQmlProperty Of(QObject* item);
    static bool IsMirrored(QObject* item);

    // Left and right swapped; other flags kept.
    static int Flip(int alignment);
    static Qt::LayoutDirection Flip(Qt::LayoutDirection direction);
    // What to write so that Qt shows `shown` on an item mirrored or not.
    static int Written(int shown, bool mirrored) { return mirrored ? Flip(shown) : shown; }

    // Sets a positioner's, layout's or view's layoutDirection so that it shows `shown`.
    static void ShowLayoutDirection(QObject* item, Qt::LayoutDirection shown);
    // Sets Layout.alignment of each child of a Qt Quick Layout so that it shows `shown`.
    static void ShowChildAlignment(QQuickItem* layout, Qt::Alignment shown);
};

}  // namespace hokm::client
