#pragma once
// Fits the table into wide and notched screens: the part of the window the
// table is drawn in, as fractions of the window.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QRectF>

namespace hokm::client {

class CameraSetting : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;

    // Window size and its safe area, in pixels.
    static bool HasNotch(QSizeF screen, QRectF safeArea);
    static QRectF Viewport(QSizeF screen, bool notch);
    // Viewport for QML: x, y, width, height fractions.
    Q_INVOKABLE QRectF viewportFor(double width, double height, QRectF safeArea) const;
};

}  // namespace hokm::client
