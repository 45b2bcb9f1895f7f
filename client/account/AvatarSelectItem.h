#pragma once
// One avatar in the picker: its picture, and either its price with the
// coin or diamond mark, or (free and owned ones) the chosen or selectable
// mark. Pressing it asks the picker for it unless it is the chosen one.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "client/account/AvatarItem.h"

namespace hokm::client {

class ProfileAvatar;

class AvatarSelectItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the picker's avatars are ProfileAvatar.items")
    Q_PROPERTY(QString avatarId READ avatarId CONSTANT)
    Q_PROPERTY(QString image READ image CONSTANT)
    Q_PROPERTY(QString priceTxt READ priceTxt NOTIFY priceTxtChanged)
    Q_PROPERTY(bool coinC READ coinC NOTIFY coinCChanged)
    Q_PROPERTY(bool gemC READ gemC NOTIFY gemCChanged)
    Q_PROPERTY(bool selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(bool select READ select NOTIFY selectChanged)
public:
    explicit AvatarSelectItem(const AvatarItem& item, QObject* parent = nullptr);

    void Set(const AvatarItem& item, ProfileAvatar* panel);
    // Free items only: chosen or selectable.
    void SetSelected(bool isSelected);
    Q_INVOKABLE void OnClick();

    const AvatarItem& avatarItem() const { return avatarItem_; }
    bool isFree() const { return avatarItem_.price == 0; }
    QString avatarId() const { return avatarItem_.id; }
    QString image() const { return avatarItem_.image(); }
    QString priceTxt() const { return isFree() ? QString() : QString::number(avatarItem_.price); }
    bool coinC() const { return !isFree() && avatarItem_.currency == Currency::coin; }
    bool gemC() const { return !isFree() && avatarItem_.currency == Currency::gem; }
    bool selected() const { return isFree() && isSelectd; }
    bool select() const { return isFree() && !isSelectd; }

signals:
    void priceTxtChanged();
    void coinCChanged();
    void gemCChanged();
    void selectedChanged();
    void selectChanged();

private:
    void Apply(const AvatarItem& item, bool chosen);

    AvatarItem avatarItem_;
    ProfileAvatar* avatarPanel = nullptr;
    bool isSelectd = false;
};

}  // namespace hokm::client
