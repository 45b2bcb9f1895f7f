#pragma once
// "image://avatars/{n}": the avatar portrait n (0..15) at the requested size.

#include <QQuickImageProvider>

namespace hokm::client {

class AvatarImageProvider : public QQuickImageProvider {
public:
    AvatarImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    static constexpr int kDefaultSize = 192;
};

}  // namespace hokm::client
