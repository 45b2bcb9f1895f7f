/*
 * Setters that a tween drives by property name; each emits its signal only when Assign returns
 * true.
 */
#include "client/table/GiftFlight.h"

#include "client/table/Assign.h"

namespace hokm::client {

void GiftFlight::setProgress(double v) {
    if (Assign(progress_, v)) emit progressChanged();
}

void GiftFlight::setFade(double v) {
    if (Assign(fade_, v)) emit fadeChanged();
}

}  // namespace hokm::client
