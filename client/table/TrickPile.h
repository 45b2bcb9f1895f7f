#pragma once
// A row of seven card backs: the tricks one team took this round. A list
// model of its slots (table position, shown, the back's picture) for QML.

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointF>
#include <QString>

namespace hokm::client {

class TrickPile : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table view")
    Q_PROPERTY(int visibleCount READ visibleCount NOTIFY visibleCountChanged)

public:
    static constexpr int kSlots = 7;
    enum Roles { PositionRole = Qt::UserRole + 1, ShownRole, BackRole };

    TrickPile(QPointF firstSlot, double spacing, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int visibleCount() const { return visibleCount_; }
    bool SlotVisible(int index) const { return index >= 0 && index < visibleCount_; }
    // Pictures 0..6 show exactly when their index is below the trick count.
    void ShowTricks(int tricks);
    // The slot just after the last visible picture; the next trick lands there.
    int NextSlot() const;
    QPointF SlotPosition(int index) const;
    void SetBack(const QString& back);

signals:
    void visibleCountChanged();

private:
    QPointF first_;
    double spacing_;
    int visibleCount_ = 0;
    QString back_;
};

}  // namespace hokm::client
