/*
 * Keeps a flat list of objects and tells attached views about each change. Every edit of items_
 * sits between the matching begin and end calls, which views rely on to keep their rows in step;
 * countChanged follows only when the number of rows changes.
 */
#include "client/platform/ObjectListModel.h"

namespace hokm::client {

ObjectListModel::ObjectListModel(QObject* parent) : QAbstractListModel(parent) {}

int ObjectListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant ObjectListModel::data(const QModelIndex& index, int role) const {
    if (role != ItemRole || !index.isValid() || index.row() >= items_.size()) return {};
    return QVariant::fromValue(items_[index.row()]);
}

QHash<int, QByteArray> ObjectListModel::roleNames() const { return {{ItemRole, "item"}}; }

int ObjectListModel::indexOf(const QObject* item) const {
    return static_cast<int>(items_.indexOf(const_cast<QObject*>(item)));
}

void ObjectListModel::Append(QObject* item) {
    const int row = count();
    beginInsertRows({}, row, row);
    item->setParent(this);
    items_.append(item);
    endInsertRows();
    emit countChanged();
}

void ObjectListModel::MoveToTop(QObject* item) {
    const int row = indexOf(item);
    // Covers both an absent item (-1) and one already first (0), a move that beginMoveRows would
    // reject.
    if (row <= 0) return;
    beginMoveRows({}, row, row, {}, 0);
    items_.move(row, 0);
    endMoveRows();
}

void ObjectListModel::Remove(QObject* item) {
    const int row = indexOf(item);
    if (row < 0) return;
    beginRemoveRows({}, row, row);
    items_.removeAt(row);
    endRemoveRows();
    item->deleteLater();
    emit countChanged();
}

void ObjectListModel::Clear() {
    if (items_.isEmpty()) return;
    beginResetModel();
    // The list is emptied before the objects are scheduled for deletion, so views let go of them
    // first.
    const QList<QObject*> gone = std::exchange(items_, {});
    endResetModel();
    for (QObject* item : gone) item->deleteLater();
    emit countChanged();
}

}  // namespace hokm::client
