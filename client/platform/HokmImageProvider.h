#pragma once
// "image://hokm/Hokm_{suit}": the hokm (trump) symbol, the suit given by its
// name ("Hokm_Spades") or number ("Hokm_2").

#include <QQuickImageProvider>

namespace hokm::client {

class HokmImageProvider : public QQuickImageProvider {
public:
    HokmImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    static constexpr int kDefaultSize = 128;
};

}  // namespace hokm::client
