#pragma once
// The card designs' SVG files, each opened once and shared; renders one
// card element at a requested size. Safe to call from Qt's image loader
// threads.

#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>
#include <QSvgRenderer>
#include <functional>
#include <map>
#include <memory>

namespace hokm::client {

class CardDesignLibrary {
public:
    using PathOf = std::function<QString(int design)>;

    // Designs 0..count-1, found at pathOf(design); the bundled ones by default.
    CardDesignLibrary();
    CardDesignLibrary(PathOf pathOf, int count);

    int count() const { return count_; }

    // The element at the requested size (aspect kept: a missing width or
    // height follows from the other; no size gives the default card height).
    // A missing design or element gives a null image and the reason.
    QImage Render(int design, const QString& elementId, QSize requested, QString* error);
    // Checks that the design's file opens as SVG.
    bool CanOpen(int design, QString* error) { return Open(design, error) != nullptr; }
    // Checks that the design opens and holds the element (no drawing).
    bool HasElement(int design, const QString& elementId, QString* error);

    static constexpr int kDefaultHeight = 336;

private:
    struct Design {
        QMutex mutex;
        std::unique_ptr<QSvgRenderer> renderer;
        QString openError;
    };
    Design* Open(int design, QString* error);

    PathOf pathOf_;
    int count_;
    QMutex designsMutex_;
    std::map<int, std::unique_ptr<Design>> designs_;
};

}  // namespace hokm::client
