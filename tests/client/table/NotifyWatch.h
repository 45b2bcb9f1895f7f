#pragma once
// Watches every notifying property of some objects: which changed value
// without emitting their change signal (QML would keep showing the old value).

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariant>

namespace hokm::client::testing {

class NotifyWatch : public QObject {
    Q_OBJECT
public:
    // Our own properties of each object (not those of Qt's base classes).
    explicit NotifyWatch(QList<QObject*> watched);

    // "Class.property" of each property that changed since the last look
    // with no signal; then watches on from the values it has now.
    QStringList Look();
    // How many watched properties were seen changed (so a test can tell it exercised them).
    int Changed() const { return static_cast<int>(changed_.size()); }

private slots:
    void Notified();

private:
    struct Watched {
        QPointer<QObject> object;  // one destroyed meanwhile is skipped
        int property;
        QVariant before;
    };
    QList<Watched> watched_;
    QSet<std::pair<const QObject*, int>> notified_;
    QSet<std::pair<const QObject*, int>> changed_;
};

}  // namespace hokm::client::testing
