/*
 * Lets a LocalizationChanger beside this localizer decide whether and how the alignment mirrors;
 * without one it does not mirror.
 */
#include "client/localization/LocalizeRTLText.h"

#include "client/localization/LocalizationChanger.h"

namespace hokm::client {

// Only direct children of the element count, so a changer inside a nested element has no effect
// here.
const LocalizationChanger* LocalizeRTLText::Changer() const {
    return parent() ? parent()->findChild<LocalizationChanger*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool LocalizeRTLText::MirrorsAlignment() const {
    const LocalizationChanger* changer = Changer();
    return changer && changer->changeTextAlignment();
}

bool LocalizeRTLText::ReversedAlignment() const {
    const LocalizationChanger* changer = Changer();
    return changer && changer->reverseAlignment();
}

}  // namespace hokm::client
