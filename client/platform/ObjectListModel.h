#pragma once
// A list of QObjects for a QML view, one role "item": the rows of a screen
// (friend rows, chat lines, leaderboard rows). The list owns its objects;
// a removed one is deleted once the event loop comes back to it.

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace hokm::client {

class ObjectListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a screen's rows, made by its controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles { ItemRole = Qt::UserRole + 1 };

    explicit ObjectListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(items_.size()); }
    QObject* at(int index) const { return items_.value(index); }
    int indexOf(const QObject* item) const;
    const QList<QObject*>& items() const { return items_; }
    // The items of one type, in order.
    template <class T>
    QList<T*> itemsAs() const;

    void Append(QObject* item);
    // Moves an item of the list to the first place.
    void MoveToTop(QObject* item);
    // Removes and deletes the item; an item not in the list is left alone.
    void Remove(QObject* item);
    // Removes and deletes every item.
    void Clear();

signals:
    void countChanged();

private:
    QList<QObject*> items_;
};

template <class T>
QList<T*> ObjectListModel::itemsAs() const {
    QList<T*> typed;
    for (QObject* item : items_)
        if (auto* t = qobject_cast<T*>(item)) typed.append(t);
    return typed;
}

}  // namespace hokm::client
