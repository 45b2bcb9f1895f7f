/*
 * Serves the cards as a flat, one-role list model. Add and Remove wrap each row change in the
 * begin and end calls that attached views follow, then announce the new count.
 */
#include "client/table/CardModel.h"

#include "client/table/CardView.h"

namespace hokm::client {

int CardModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a row is being asked for its children, and rows have none.
    return parent.isValid() ? 0 : static_cast<int>(cards_.size());
}

QVariant CardModel::data(const QModelIndex& index, int role) const {
    if (role != CardRole || index.row() < 0 || index.row() >= rowCount()) return {};
    return QVariant::fromValue(static_cast<QObject*>(cards_[index.row()]));
}

QHash<int, QByteArray> CardModel::roleNames() const { return {{CardRole, "card"}}; }

void CardModel::Add(CardView* card) {
    const int row = rowCount();
    beginInsertRows({}, row, row);
    cards_.append(card);
    endInsertRows();
    emit countChanged();
}

void CardModel::Remove(CardView* card) {
    const int row = static_cast<int>(cards_.indexOf(card));
    if (row < 0) return;
    beginRemoveRows({}, row, row);
    cards_.removeAt(row);
    endRemoveRows();
    emit countChanged();
}

}  // namespace hokm::client
