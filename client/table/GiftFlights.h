#pragma once
// The gifts flying across the table: each flies from the sender's panel to
// the receiver's in one second, rests there and fades, then is removed.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>
#include <QString>

namespace hokm::client {

class ObjectListModel;

class GiftFlights : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table view")
    Q_MOC_INCLUDE("client/platform/ObjectListModel.h")
    Q_PROPERTY(hokm::client::ObjectListModel* flights READ flights CONSTANT)

public:
    static constexpr double kFlySeconds = 1;
    static constexpr double kRestSeconds = 1.2;
    static constexpr double kFadeSeconds = 0.4;

    explicit GiftFlights(QObject* parent = nullptr);

    ObjectListModel* flights() const { return flights_; }
    // Table units, from the sender's gift point to the receiver's.
    void Fly(QPointF from, QPointF to, const QString& picture);

private:
    ObjectListModel* flights_;
};

}  // namespace hokm::client
