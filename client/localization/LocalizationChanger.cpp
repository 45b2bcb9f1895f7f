/*
 * Refreshes the localizers that share its parent and shows one of two variant items, by the
 * direction of the current language. Setters store a value, signal it and call Reapply, which does
 * nothing until componentComplete has run, so QML's initial assignments cause no early passes.
 * From then on a setter, a language change or the parent becoming visible leads to Apply.
 */
#include "client/localization/LocalizationChanger.h"

#include "client/localization/LocalizationManager.h"
#include "client/localization/LocalizeRTLText.h"
#include "client/localization/LocalizeRectTransform.h"

namespace hokm::client {

LocalizationChanger::LocalizationChanger(QObject* parent) : QObject(parent) {}

void LocalizationChanger::setRTL(QQuickItem* item) {
    if (item == rtl_) return;
    rtl_ = item;
    emit variantsChanged();
    Reapply();
}

void LocalizationChanger::setLTR(QQuickItem* item) {
    if (item == ltr_) return;
    ltr_ = item;
    emit variantsChanged();
    Reapply();
}

void LocalizationChanger::setChangeTextAlignment(bool on) {
    if (on == ChangeTextAlignment) return;
    ChangeTextAlignment = on;
    emit alignmentChanged();
    Reapply();
}

void LocalizationChanger::setReverseAlignment(bool on) {
    if (on == reverseAlignment_) return;
    reverseAlignment_ = on;
    emit alignmentChanged();
    Reapply();
}

void LocalizationChanger::componentComplete() {
    completed_ = true;
    if (auto* element = qobject_cast<QQuickItem*>(parent())) {
        connect(element, &QQuickItem::visibleChanged, this, &LocalizationChanger::OnElementVisibility);
    }
    if (LocalizationManager* service = LocalizationManager::instance()) {
        connect(service, &LocalizationManager::languageChanged, this, &LocalizationChanger::Apply);
    }
    // The connections report only later changes, so an element that is already visible gets its
    // first pass here.
    OnElementVisibility();
}

void LocalizationChanger::OnElementVisibility() {
    auto* element = qobject_cast<QQuickItem*>(parent());
    // visibleChanged also fires on hiding, which needs no pass. A parent that is not an item has
    // no visibility and counts as shown.
    if (!element || element->isVisible()) Apply();
}

void LocalizationChanger::Reapply() {
    if (completed_) Apply();
}

void LocalizationChanger::Apply() {
    if (!LocalizationManager::instance()) return;
    if (QObject* element = parent()) {
        // Localizers deeper in the tree belong to other elements and are left alone.
        const auto direct = Qt::FindDirectChildrenOnly;
        if (auto* text = element->findChild<LocalizeRTLText*>(QString(), direct)) text->RefreshLocalization();
        if (auto* rect = element->findChild<LocalizeRectTransform*>(QString(), direct)) rect->RefreshLocalization();
    }
    // A variant that was destroyed reads as null here, and the remaining one then keeps its
    // visibility.
    if (rtl_ && ltr_) {
        const bool rightToLeft = LocalizationManager::CurrentLangDirection() == TextDirection::RTL;
        ltr_->setVisible(!rightToLeft);
        rtl_->setVisible(rightToLeft);
    }
}

}  // namespace hokm::client
