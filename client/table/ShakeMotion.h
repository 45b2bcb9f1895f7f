#pragma once
// A shake in game time: for `duration` seconds the offset jumps each frame
// to random x and y within `magnitude`, then it is exactly zero again. A
// new shake stops the running one and starts from the resting place.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>

#include "platform/Lifetime.h"
#include "platform/Scheduler.h"

namespace hokm::client {

class ShakeMotion : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QPointF offset READ offset NOTIFY offsetChanged)
    Q_PROPERTY(bool shaking READ shaking NOTIFY shakingChanged)

public:
    ShakeMotion(Scheduler& scheduler, double duration, double magnitude, QObject* parent = nullptr);

    double duration;
    // Table units (reference pixels).
    double magnitude;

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
