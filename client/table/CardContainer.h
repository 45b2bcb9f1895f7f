#pragma once
// A place on the table that holds card objects in display order: a hand, a
// trick holder or the flying layer. Positions are table units (reference
// pixels of the 1080 x 1920 layout, origin at the table centre, y up);
// rotations are degrees, counter-clockwise.

#include <QList>
#include <QObject>
#include <QPointF>

namespace hokm::client {

class CardView;
class CardArranger;

class CardContainer : public QObject {
    Q_OBJECT
public:
    CardContainer(QPointF position, double rotation, int baseZ, QObject* parent = nullptr);

    QPointF position() const { return position_; }
    double rotation() const { return rotation_; }
    // Table position of a point given in this container's own axes.
    QPointF ToTable(QPointF local) const;

    const QList<CardView*>& cards() const { return cards_; }
    int count() const { return static_cast<int>(cards_.size()); }
    int IndexOf(const CardView* card) const { return static_cast<int>(cards_.indexOf(card)); }

    // Appends the card (taking it from its previous container).
    void Add(CardView* card);
    void Insert(int index, CardView* card);
    void Remove(CardView* card);
    void MoveTo(CardView* card, int index);
    void SetOrder(const QList<CardView*>& order);

    CardArranger* arranger() const { return arranger_; }
    void SetArranger(CardArranger* arranger) { arranger_ = arranger; }

private:
    void Restack();

    QPointF position_;
    double rotation_;
    int baseZ_;
    QList<CardView*> cards_;
    CardArranger* arranger_ = nullptr;
};

}  // namespace hokm::client
