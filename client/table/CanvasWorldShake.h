#pragma once
// The table shake of a trump cut: for `duration` seconds of game time the
// table's offset jumps each frame by up to `magnitude` in x and y, then the
// table is put back exactly where and how it was drawn.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>

#include "platform/Lifetime.h"
#include "platform/Scheduler.h"

namespace hokm::client {

class CanvasWorldShake : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table view")
    Q_PROPERTY(QPointF offset READ offset NOTIFY offsetChanged)
    Q_PROPERTY(bool shaking READ shaking NOTIFY shakingChanged)

public:
    explicit CanvasWorldShake(Scheduler& scheduler, QObject* parent = nullptr);

    double duration = 0.2;
    // Table units (reference pixels).
    double magnitude = 0.1;

    QPointF offset() const { return offset_; }
    bool shaking() const { return shaking_; }

    void Shake();

signals:
    void offsetChanged();
    void shakingChanged();

private:
    void Frame();
    void Finish();
    void SetOffset(QPointF offset);
    void SetShaking(bool shaking);

    Scheduler& scheduler_;
    Lifetime run_;
    QPointF offset_;
    bool shaking_ = false;
    double endTime_ = 0;
};

}  // namespace hokm::client
