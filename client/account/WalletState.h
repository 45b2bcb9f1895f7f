#pragma once
// The client's working copy of the wallet (HokmClient.myWallet): the last
// wallet the server returned, which callers may lower right after spending.
// Every field is a typed property with its own change signal.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "client/account/WalletRecords.h"

namespace hokm::client {

class WalletState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The wallet is HokmClient.myWallet.")
    Q_PROPERTY(int coins READ coins WRITE setCoins NOTIFY coinsChanged)
    Q_PROPERTY(int bors READ bors WRITE setBors NOTIFY borsChanged)
    Q_PROPERTY(int xp READ xp NOTIFY xpChanged)
    Q_PROPERTY(qint64 vip READ vip NOTIFY vipChanged)
    Q_PROPERTY(int cards READ cards NOTIFY cardsChanged)
    Q_PROPERTY(int changename READ changename WRITE setChangename NOTIFY changenameChanged)
    Q_PROPERTY(int dayofreward READ dayofreward WRITE setDayofreward NOTIFY dayofrewardChanged)
public:
    explicit WalletState(QObject* parent = nullptr);

    const Wallet& record() const { return wallet_; }
    // Replaces the whole copy (a wallet read or update); emits the signal of
    // every field that changed, then replaced().
    void Assign(const Wallet& wallet);

    int coins() const { return wallet_.coins; }
    int bors() const { return wallet_.bors; }
    int xp() const { return wallet_.xp; }
    qint64 vip() const { return wallet_.vip; }
    int cards() const { return wallet_.cards; }
    int changename() const { return wallet_.changename; }
    int dayofreward() const { return wallet_.dayofreward; }

    void setCoins(int coins);
    void setBors(int bors);
    void setChangename(int count);
    void setDayofreward(int day);

    // The copy holds at least that many coins.
    Q_INVOKABLE bool HasCoins(int required) const { return wallet_.coins >= required; }

signals:
    void coinsChanged();
    void borsChanged();
    void xpChanged();
    void vipChanged();
    void cardsChanged();
    void changenameChanged();
    void dayofrewardChanged();
    void replaced();

private:
    Wallet wallet_;
};

}  // namespace hokm::client
