/*
 * Serves avatar portraits to QML by number, drawing each on request and logging ids that give no
 * picture.
 */
#include "client/platform/AvatarImageProvider.h"

#include "client/platform/AvatarPortrait.h"
#include "platform/Log.h"

namespace hokm::client {

AvatarImageProvider::AvatarImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage AvatarImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    bool isNumber = false;
    int index = id.toInt(&isNumber);
    // Portraits are square, so the larger side counts: 64 by 0 gives 64 by 64.
    int side = std::max(requestedSize.width(), requestedSize.height());
    QImage image;
    // Comparing with the number's own text refuses spellings such as "03" or "+3".
    if (isNumber && id == QString::number(index)) image = AvatarPortrait::Render(index, QSize(side > 0 ? side : kDefaultSize, side > 0 ? side : kDefaultSize));
    if (image.isNull()) hokm::Log::Error(QStringLiteral("no avatar picture is named %1").arg(id).toStdString());
    if (size) *size = image.size();
    return image;
}

}  // namespace hokm::client
