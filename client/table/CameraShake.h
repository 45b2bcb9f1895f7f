#pragma once
// A shake of the camera: the view over the table (the cloth and the cards
// on it) is offset from its resting place while it shakes and comes back
// to it exactly. The table view shakes it with the canvas on a trump cut.

#include "client/table/ShakeMotion.h"

namespace hokm::client {

class CameraShake : public ShakeMotion {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table view")

public:
    explicit CameraShake(Scheduler& scheduler, QObject* parent = nullptr)
        : ShakeMotion(scheduler, 0.2, 0.1, parent) {}
};

}  // namespace hokm::client
