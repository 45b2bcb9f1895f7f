#pragma once
// A shake of the camera: the view of the table's cloth is offset from its
// resting place while it shakes and comes back to it exactly. The table
// view shakes it with the canvas (the cards and panels) on a trump cut.

#include "client/table/ShakeMotion.h"

namespace hokm::client {

class CameraShake : public hokm::client::ShakeMotion {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table view")

public:
    explicit CameraShake(Scheduler& scheduler, QObject* parent = nullptr)
        : ShakeMotion(scheduler, 0.2, 0.1, parent) {}
};

}  // namespace hokm::client
