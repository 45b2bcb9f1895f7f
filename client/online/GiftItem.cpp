/*
 * A click passes the gift's index to the panel, which decides.
 */
#include "client/online/GiftItem.h"

#include "client/online/GiftPanel.h"

namespace hokm::client {

void GiftItem::OnBTN_Click() { panel_.OnGiftClicked(index_); }

}  // namespace hokm::client
