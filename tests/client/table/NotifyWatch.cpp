/*
 * Takes a snapshot of each watched property and connects its change signal to one shared slot,
 * which records who signalled. Look() compares current values with the snapshot and reports those
 * that differ without a recorded signal, then takes the new values as the baseline and empties the
 * record.
 */
#include "NotifyWatch.h"

#include <QMetaProperty>

namespace hokm::client::testing {

NotifyWatch::NotifyWatch(QList<QObject*> watched) {
    const QMetaMethod notified = metaObject()->method(metaObject()->indexOfSlot("Notified()"));
    for (QObject* object : watched) {
        const QMetaObject* meta = object->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (!property.hasNotifySignal()) continue;
            if (!QByteArray(property.enclosingMetaObject()->className()).startsWith("hokm::")) continue;
            watched_.append({object, i, property.read(object)});
            connect(object, property.notifySignal(), this, notified);
        }
    }
}

// One slot serves all signals, so the sender and its signal index identify the source; properties
// sharing a signal are covered by one emission.
void NotifyWatch::Notified() { notified_.insert({sender(), senderSignalIndex()}); }

QStringList NotifyWatch::Look() {
    QStringList silent;
    for (Watched& w : watched_) {
        if (!w.object) continue;
        const QMetaProperty property = w.object->metaObject()->property(w.property);
        const QVariant now = property.read(w.object);
        if (now == w.before) continue;
        changed_.insert({w.object.data(), w.property});
        if (!notified_.contains({w.object.data(), property.notifySignalIndex()})) {
            silent << QString("%1.%2").arg(w.object->metaObject()->className(), property.name());
        }
        w.before = now;
    }
    notified_.clear();
    return silent;
}

}  // namespace hokm::client::testing
