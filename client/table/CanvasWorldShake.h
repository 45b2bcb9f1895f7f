#pragma once
// The table shake of a trump cut on the screen canvas: the table's panels
// and cards are offset while it shakes and put back exactly where and how
// they were drawn.

#include "client/table/ShakeMotion.h"

namespace hokm::client {

class CanvasWorldShake : public hokm::client::ShakeMotion {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table view")

public:
    explicit CanvasWorldShake(Scheduler& scheduler, QObject* parent = nullptr)
        : ShakeMotion(scheduler, 0.2, 0.1, parent) {}
};

}  // namespace hokm::client
