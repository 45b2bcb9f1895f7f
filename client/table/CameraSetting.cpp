/*
 * Works out the part of the window the table is drawn in, leaving margins at the sides below a
 * height-to-width ratio of 1.77 and taking 4% off the height for a notch.
 */
#include "client/table/CameraSetting.h"

#include <QString>

#include "platform/Log.h"

namespace hokm::client {

bool CameraSetting::HasNotch(QSizeF screen, QRectF safeArea) {
    if (safeArea.isEmpty()) return false;
    return safeArea.x() > 0 || safeArea.y() > 0 || safeArea.width() < screen.width() ||
           safeArea.height() < screen.height();
}

QRectF CameraSetting::Viewport(QSizeF screen, bool notch) {
    const double aspect = screen.width() > 0 ? screen.height() / screen.width() : 0;
    Log::Info(QString("aspect %1").arg(aspect).toStdString());
    const double height = notch ? 0.96 : 1.0;
    if (aspect < 1.77) {
        // At a ratio of 1.3, k is 0.5: the table starts at 0.125 and is 0.76 wide.
        const double k = (2 - aspect) / 1.4;
        return QRectF(0.25 * k, 0, 1 - 0.48 * k, height);
    }
    return QRectF(0, 0, 1, height);
}

QRectF CameraSetting::viewportFor(double width, double height, QRectF safeArea) const {
    const QSizeF screen(width, height);
    return Viewport(screen, HasNotch(screen, safeArea));
}

}  // namespace hokm::client
