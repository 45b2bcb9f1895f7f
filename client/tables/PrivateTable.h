#pragma once
// The private join panel: the number the host shared finds the private
// table (leading zeros allowed), which the player joins after the coin and
// level checks; the lobby opens. It also starts a private table's creation.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "client/tables/TablePanelServices.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm::client {

class PrivateTable : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the private join panel is TableScreens.privateJoin")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString tableNum READ tableNum WRITE SetTableNum NOTIFY tableNumChanged)

public:
    explicit PrivateTable(TablePanelServices services, QObject* parent = nullptr);
    ~PrivateTable() override;

    Q_INVOKABLE void Show();
    Q_INVOKABLE void Hide();
    Q_INVOKABLE void OnBTN_Join();
    // Finds the table by its number and joins it.
    Task<> SearchAndJoin();
    Task<> Join(TableData table);

    bool shown() const { return shown_; }
    QString tableNum() const { return tableNum_; }
    void SetTableNum(const QString& text);

signals:
    void shownChanged();
    void tableNumChanged();

private:
    TablePanelServices services_;
    bool shown_ = false;
    QString tableNum_;
    hokm::Lifetime lifetime_;
};

}  // namespace hokm::client
