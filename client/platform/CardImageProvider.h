#pragma once
// "image://cards/Card_{design}/{sprite}" and "image://cards/Card_{design}/back":
// card faces and backs drawn from the design's SVG at the requested size.
// A name that finds no picture is logged by name and yields no image.

#include <QQuickImageProvider>
#include <memory>

#include "client/platform/CardDesignLibrary.h"

namespace hokm::client {

class CardImageProvider : public QQuickImageProvider {
public:
    explicit CardImageProvider(std::shared_ptr<CardDesignLibrary> designs);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // Renders "Card_{design}/{sprite}"; a null image and the reason when it
    // names no picture.
    QImage Render(const QString& id, QSize requestedSize, QString* error);

private:
    std::shared_ptr<CardDesignLibrary> designs_;
};

}  // namespace hokm::client
