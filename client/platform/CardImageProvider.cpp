/*
 * Turns a picture id from QML into a design number and an SVG element, and has the shared
 * CardDesignLibrary draw it. requestImage wraps Render, logging the reason when no picture
 * results.
 */
#include "client/platform/CardImageProvider.h"

#include <QRegularExpression>

#include "client/platform/CardSprites.h"
#include "platform/Log.h"

namespace hokm::client {

CardImageProvider::CardImageProvider(std::shared_ptr<CardDesignLibrary> designs)
    : QQuickImageProvider(QQuickImageProvider::Image), designs_(std::move(designs)) {}

QImage CardImageProvider::Render(const QString& id, QSize requestedSize, QString* error) {
    // "Card_2/Spades_12" gives design 2 and sprite "Spades_12". At most three digits keep the
    // number within int; whether the design exists is left to the library.
    static const QRegularExpression pattern(QStringLiteral("^Card_(\\d{1,3})/([A-Za-z]+(?:_\\d{1,2})?)$"));
    auto match = pattern.match(id);
    auto element = match.hasMatch() ? CardSprites::ElementId(match.captured(2)) : std::nullopt;
    if (!element) {
        *error = QStringLiteral("no card picture is named %1").arg(id);
        return {};
    }
    QImage image = designs_->Render(match.captured(1).toInt(), *element, requestedSize, error);
    // Puts the requested id before the library's reason, so the log shows which picture was asked
    // for.
    if (image.isNull()) *error = QStringLiteral("card picture %1: %2").arg(id, *error);
    return image;
}

QImage CardImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    QString error;
    QImage image = Render(id, requestedSize, &error);
    if (image.isNull()) hokm::Log::Error(error.toStdString());
    if (size) *size = image.size();
    return image;
}

}  // namespace hokm::client
