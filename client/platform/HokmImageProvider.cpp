/*
 * Draws the suit symbol that an image id names, at the requested size; an id it cannot parse is
 * logged as an error and gives a null image.
 */
#include "client/platform/HokmImageProvider.h"

#include "client/platform/SuitSymbol.h"
#include "platform/Log.h"

namespace hokm::client {

HokmImageProvider::HokmImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage HokmImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    auto suit = id.startsWith(QLatin1String("Hokm_")) ? SuitSymbol::Parse(id.mid(5)) : std::nullopt;
    if (!suit) {
        hokm::Log::Error(QStringLiteral("no hokm picture is named %1").arg(id).toStdString());
        if (size) *size = {};
        return {};
    }
    QSize target(requestedSize.width() > 0 ? requestedSize.width() : kDefaultSize,
                 requestedSize.height() > 0 ? requestedSize.height() : kDefaultSize);
    // A single given side sets the other, keeping the picture square: 64x0 becomes 64x128 above,
    // then 64x64 here. With neither given it stays 128x128.
    if (requestedSize.width() > 0 && requestedSize.height() <= 0) target.setHeight(target.width());
    if (requestedSize.height() > 0 && requestedSize.width() <= 0) target.setWidth(target.height());
    QImage image = SuitSymbol::Render(*suit, target);
    if (size) *size = image.size();
    return image;
}

}  // namespace hokm::client
