#pragma once
// One gift on its way across the table: its picture leaves the sender's
// panel and lands on the receiver's (table units), then fades.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>
#include <QString>

namespace hokm::client {

class GiftFlight : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table view")
    Q_PROPERTY(QPointF from READ from CONSTANT)
    Q_PROPERTY(QPointF to READ to CONSTANT)
    Q_PROPERTY(QString picture READ picture CONSTANT)
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(double fade READ fade WRITE setFade NOTIFY fadeChanged)

public:
    GiftFlight(QPointF from, QPointF to, QString picture, QObject* parent = nullptr)
        : QObject(parent), from_(from), to_(to), picture_(std::move(picture)) {}

    QPointF from() const { return from_; }
    QPointF to() const { return to_; }
    QString picture() const { return picture_; }
    // 0 at the sender, 1 at the receiver.
    double progress() const { return progress_; }
    // 1 while it flies and rests, down to 0 as it goes.
    double fade() const { return fade_; }
    void setProgress(double v);
    void setFade(double v);

signals:
    void progressChanged();
    void fadeChanged();

private:
    const QPointF from_;
    const QPointF to_;
    const QString picture_;
    double progress_ = 0;
    double fade_ = 1;
};

}  // namespace hokm::client
