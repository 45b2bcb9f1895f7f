#pragma once
// One gift of the gift panel: its picture and its price in coins. Its index
// in the list is the gift's id on the wire.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace hokm::client {

class GiftPanel;

class GiftItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the gift panel")
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(int price READ price CONSTANT)
    Q_PROPERTY(QString priceTxt READ priceTxt CONSTANT)

public:
    GiftItem(GiftPanel& panel, int index, QString icon, int price, QObject* parent = nullptr)
        : QObject(parent), panel_(panel), index_(index), icon_(std::move(icon)), price_(price) {}

    int index() const { return index_; }
    QString icon() const { return icon_; }
    int price() const { return price_; }
    QString priceTxt() const { return QString::number(price_); }

    Q_INVOKABLE void OnBTN_Click();

private:
    GiftPanel& panel_;
    const int index_;
    const QString icon_;
    const int price_;
};

}  // namespace hokm::client
