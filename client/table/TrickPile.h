#pragma once
// A row of seven card backs: the tricks one team took this round.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>

namespace hokm::client {

class TrickPile : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table view")
    Q_PROPERTY(int visibleCount READ visibleCount NOTIFY visibleCountChanged)
    Q_PROPERTY(double x READ x CONSTANT)
    Q_PROPERTY(double y READ y CONSTANT)
    Q_PROPERTY(double spacing READ spacing CONSTANT)

public:
    static constexpr int kSlots = 7;

    TrickPile(QPointF firstSlot, double spacing, QObject* parent = nullptr);

    int visibleCount() const { return visibleCount_; }
    double x() const { return first_.x(); }
    double y() const { return first_.y(); }
    double spacing() const { return spacing_; }
    bool SlotVisible(int index) const { return index >= 0 && index < visibleCount_; }
    // Pictures 0..6 show exactly when their index is below the trick count.
    void ShowTricks(int tricks);
    // The slot just after the last visible picture; the next trick lands there.
    int NextSlot() const;
    QPointF SlotPosition(int index) const;

signals:
    void visibleCountChanged();

private:
    QPointF first_;
    double spacing_;
    int visibleCount_ = 0;
};

}  // namespace hokm::client
