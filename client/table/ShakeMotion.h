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
    Q_PROPERTY(double offsetX READ offsetX NOTIFY shakeChanged)
    Q_PROPERTY(double offsetY READ offsetY NOTIFY shakeChanged)
    Q_PROPERTY(bool shaking READ shaking NOTIFY shakeChanged)
    Q_PROPERTY(double magnitude MEMBER magnitude NOTIFY settingsChanged)
    Q_PROPERTY(double duration MEMBER duration NOTIFY settingsChanged)

public:
    ShakeMotion(Scheduler& scheduler, double duration, double magnitude, QObject* parent = nullptr);

    double duration;
    // Reference pixels.
    double magnitude;

    double offsetX() const { return offset_.x(); }
    double offsetY() const { return offset_.y(); }
    bool shaking() const { return shaking_; }

    Q_INVOKABLE void Shake();

signals:
    void shakeChanged();
    void settingsChanged();

private:
    void Frame();
    void Finish();

    Scheduler& scheduler_;
    Lifetime run_;
    QPointF offset_;
    bool shaking_ = false;
    double endTime_ = 0;
};

}  // namespace hokm::client
