/*
 * Runs each gift as three timed steps: fly, rest, fade, 1 + 1.2 + 0.4 = 2.6 seconds in all, then
 * takes it out of the list model. Several gifts can be under way at once, since each call makes
 * its own flight.
 */
#include "client/table/GiftFlights.h"

#include <QPointer>

#include "client/platform/ObjectListModel.h"
#include "client/table/CardTweens.h"
#include "client/table/GiftFlight.h"

namespace hokm::client {

GiftFlights::GiftFlights(QObject* parent) : QObject(parent), flights_(new ObjectListModel(this)) {}

void GiftFlights::Fly(QPointF from, QPointF to, const QString& picture) {
    auto* flight = new GiftFlight(from, to, picture);
    flights_->Append(flight);
    using tweens::Tween;
    // The last step runs seconds later, so the flight is watched through a QPointer, which reads
    // null if the object was destroyed meanwhile.
    QPointer<GiftFlight> watched(flight);
    tweens::RunSteps(flight, {
        {{Tween(flight, "progress", 1.0, kFlySeconds, QEasingCurve::InOutQuad)}, {}},
        {{tweens::Hold(flight, "fade", kRestSeconds)}, {}},
        {{Tween(flight, "fade", 0.0, kFadeSeconds, QEasingCurve::Linear)},
         [this, watched] {
             if (watched) flights_->Remove(watched);
         }},
    });
}

}  // namespace hokm::client
