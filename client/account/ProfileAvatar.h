#pragma once
// The avatar picker of the profile screen: the avatars with the owned ones
// free (read from the server once per screen), choosing a free one, and
// buying a priced one with coins or diamonds (the server takes its own
// price and keeps the owned list).

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "client/account/AvatarItem.h"
#include "client/account/AvatarSelectItem.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm::client {

class ProflePanel;
struct ScreenServices;

class ProfileAvatar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the avatar picker is MenuScreens.avatarPicker")
    Q_PROPERTY(QQmlListProperty<hokm::client::AvatarSelectItem> items READ items NOTIFY itemsChanged)
    Q_PROPERTY(bool inited READ inited NOTIFY initedChanged)
    Q_PROPERTY(bool confirmBuyPanel READ confirmBuyPanel NOTIFY confirmBuyPanelChanged)
    Q_PROPERTY(QString buyImage READ buyImage NOTIFY buyImageChanged)
    Q_PROPERTY(QString buyPriceTxt READ buyPriceTxt NOTIFY buyPriceTxtChanged)
    Q_PROPERTY(bool buyWithGem READ buyWithGem NOTIFY buyWithGemChanged)
public:
    ProfileAvatar(const ScreenServices& services, ProflePanel& profilePanel, QObject* parent = nullptr);

    // The picker shown: the first time, the owned avatars are read and the items made.
    void Show();
    Q_INVOKABLE void OnClickAvatar(const QString& id);
    Q_INVOKABLE void OnBTN_ConfirmBuy();
    Q_INVOKABLE void OnBTN_CancelBuy();
    void BuyAndSaveAvatar(const QString& id, int coin, int gem);
    // Marks that avatar chosen and every other one not.
    void MarkChosen(const QString& id);

    QQmlListProperty<AvatarSelectItem> items() { return QQmlListProperty<AvatarSelectItem>(this, &items_); }
    const QList<AvatarSelectItem*>& itemList() const { return items_; }
    bool inited() const { return inited_; }
    bool confirmBuyPanel() const { return confirmBuyPanel_; }
    QString buyImage() const;
    QString buyPriceTxt() const;
    bool buyWithGem() const;

    QString selectedAvatar;  // the picker's choice
    QStringList myAvatars;   // owned ids

signals:
    void itemsChanged();
    void initedChanged();
    void confirmBuyPanelChanged();
    void buyImageChanged();
    void buyPriceTxtChanged();
    void buyWithGemChanged();

private:
    Task<> Load();
    Task<> Buy(QString id, int coin, int gem);
    void Choose(const QString& id);
    AvatarSelectItem* ItemOf(const QString& id) const;
    void SetConfirmBuy(bool shown);

    const ScreenServices& s_;
    ProflePanel& profilePanel;
    std::vector<AvatarItem> avatarItems;
    QList<AvatarSelectItem*> items_;
    hokm::Lifetime lifetime_;
    bool inited_ = false;
    bool loading_ = false;
    bool confirmBuyPanel_ = false;
    QString currentID;  // the avatar last pressed
};

}  // namespace hokm::client
