/*
 * Opens card design files on first use and draws single elements from them. Open hands out a
 * cached Design, and HasElement and Render build on it. One mutex guards the map and another each
 * design's renderer, so different designs can be drawn at the same time; the two are never held
 * together. On failure the reason is written through error, which must not be null.
 */
#include "client/platform/CardDesignLibrary.h"

#include <QFile>
#include <QPainter>
#include <cmath>

#include "client/platform/BundledAssets.h"

namespace hokm::client {
namespace {

// For a natural size of 100 by 150, a width of 50 gives 50 by 75 and no size gives 224 by 336.
// When both sides are given they are taken as they are, even if the shape differs.
QSize FitToRequest(QSizeF natural, QSize requested) {
    double aspect = natural.width() / natural.height();
    int w = requested.width(), h = requested.height();
    if (w > 0 && h > 0) return {w, h};
    if (w > 0) return {w, std::max(1, static_cast<int>(std::lround(w / aspect)))};
    if (h <= 0) h = CardDesignLibrary::kDefaultHeight;
    return {std::max(1, static_cast<int>(std::lround(h * aspect))), h};
}

}  // namespace

CardDesignLibrary::CardDesignLibrary() : CardDesignLibrary(&BundledAssets::CardDesignPath, BundledAssets::kCardDesignCount) {}

CardDesignLibrary::CardDesignLibrary(PathOf pathOf, int count) : pathOf_(std::move(pathOf)), count_(count) {}

CardDesignLibrary::Design* CardDesignLibrary::Open(int design, QString* error) {
    if (design < 0 || design >= count_) {
        *error = QStringLiteral("no card design %1").arg(design);
        return nullptr;
    }
    QMutexLocker lock(&designsMutex_);
    auto& slot = designs_[design];
    // Failures are cached too: a file missing at the first try is not looked for again. Entries
    // are never removed, so the returned pointer stays good as long as the library.
    if (!slot) {
        slot = std::make_unique<Design>();
        QString path = pathOf_(design);
        if (!QFile::exists(path)) {
            slot->openError = QStringLiteral("card design %1: file %2 is missing").arg(design).arg(path);
        } else {
            slot->renderer = std::make_unique<QSvgRenderer>(path);
            if (!slot->renderer->isValid())
                slot->openError = QStringLiteral("card design %1: file %2 is damaged").arg(design).arg(path);
        }
    }
    if (!slot->openError.isEmpty()) {
        *error = slot->openError;
        return nullptr;
    }
    return slot.get();
}

bool CardDesignLibrary::HasElement(int design, const QString& elementId, QString* error) {
    Design* d = Open(design, error);
    if (!d) return false;
    QMutexLocker lock(&d->mutex);
    // Empty bounds count as missing; FitToRequest divides by the height and the aspect and needs
    // both above zero.
    if (!d->renderer->elementExists(elementId) || d->renderer->boundsOnElement(elementId).isEmpty()) {
        *error = QStringLiteral("card design %1 has no element %2").arg(design).arg(elementId);
        return false;
    }
    return true;
}

QImage CardDesignLibrary::Render(int design, const QString& elementId, QSize requested, QString* error) {
    if (!HasElement(design, elementId, error)) return {};
    // Cannot fail here, as HasElement has just opened the same cached design.
    Design* d = Open(design, error);
    QMutexLocker lock(&d->mutex);
    QRectF bounds = d->renderer->boundsOnElement(elementId);
    QImage image(FitToRequest(bounds.size(), requested), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    d->renderer->render(&painter, elementId, QRectF(QPointF(0, 0), image.size()));
    return image;
}

}  // namespace hokm::client
