#pragma once
// The gift panel: the gifts with their prices in coins, for the seat whose
// panel's gift button was pressed. A gift the wallet cannot pay is refused
// ("سکه ندارید") and nothing is sent; otherwise it goes to the match, the
// server takes its price once, and the client's debit that follows (which
// the server pairs with that charge) brings back the wallet.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm::client {

class GiftItem;
class ObjectListModel;
class QuickChat;

class GiftPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the quick chat")
    Q_MOC_INCLUDE("client/platform/ObjectListModel.h")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    Q_PROPERTY(int receiverPlayer READ receiverPlayer NOTIFY receiverPlayerChanged)
    Q_PROPERTY(QString receiverName READ receiverName NOTIFY receiverNameChanged)
    Q_PROPERTY(hokm::client::ObjectListModel* items READ items CONSTANT)

public:
    GiftPanel(QuickChat& owner, QObject* parent = nullptr);

    bool shown() const { return shown_; }
    bool sending() const { return sending_; }
    // The place (1..4) that receives the gift.
    int receiverPlayer() const { return receiverPlayer_; }
    QString receiverName() const { return receiverName_; }
    ObjectListModel* items() const { return items_; }
    GiftItem* item(int index) const;

    // One item per gift of the content that has a price (gift i at price i).
    void MakeList(const std::vector<int>& prices);
    void Open(int toPlayer, const QString& name = {});
    Q_INVOKABLE void Close();
    void OnGiftClicked(int index);

signals:
    void shownChanged();
    void sendingChanged();
    void receiverPlayerChanged();
    void receiverNameChanged();

private:
    Task<> SendAndCharge(int index, int price);
    void SetShown(bool shown);
    void SetSending(bool sending);

    QuickChat& owner_;
    ObjectListModel* items_;
    bool shown_ = false;
    bool sending_ = false;
    int receiverPlayer_ = 0;
    QString receiverName_;
    Lifetime lifetime_;
};

}  // namespace hokm::client
