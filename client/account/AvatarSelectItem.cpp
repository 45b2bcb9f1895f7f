/*
 * Holds what one picker cell shows and passes a press on to its panel. Both ways of changing it, a
 * new item or only the chosen mark, end in Apply, so QML hears of a property only when its value
 * differs.
 */
#include "client/account/AvatarSelectItem.h"

#include "client/account/ProfileAvatar.h"

namespace hokm::client {

AvatarSelectItem::AvatarSelectItem(const AvatarItem& item, QObject* parent) : QObject(parent), avatarItem_(item) {}

void AvatarSelectItem::Set(const AvatarItem& item, ProfileAvatar* panel) {
    avatarPanel = panel;
    Apply(item, item.price == 0 && panel && panel->selectedAvatar == item.id);
}

void AvatarSelectItem::SetSelected(bool isSelected) {
    if (isFree()) Apply(avatarItem_, isSelected);
}

void AvatarSelectItem::Apply(const AvatarItem& item, bool chosen) {
    // Read before the fields change, since the getters compute from them.
    const QString price = priceTxt();
    const bool coin = coinC(), gem = gemC(), wasSelected = selected(), wasSelect = select();
    avatarItem_ = item;
    isSelectd = chosen;
    if (price != priceTxt()) emit priceTxtChanged();
    if (coin != coinC()) emit coinCChanged();
    if (gem != gemC()) emit gemCChanged();
    if (wasSelected != selected()) emit selectedChanged();
    if (wasSelect != select()) emit selectChanged();
}

void AvatarSelectItem::OnClick() {
    if (selected() || !avatarPanel) return;
    avatarPanel->OnClickAvatar(avatarItem_.id);
}

}  // namespace hokm::client
