#pragma once
// Every card object on the table, for the QML layer to draw; rows are added
// and removed one at a time so the other cards' delegates stay.

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>

namespace hokm::client {

class CardView;

class CardModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table view")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Roles { CardRole = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void Add(CardView* card);
    void Remove(CardView* card);
    const QList<CardView*>& cards() const { return cards_; }

signals:
    void countChanged();

private:
    QList<CardView*> cards_;
};

}  // namespace hokm::client
