/*
 * Keeps the state text and colour of five card designs, and which one is chosen, for a QML panel
 * to show. Opening refreshes the states from the owned designs and the stored choice; picking a
 * design moves the highlight, stores the number and announces it. Both paths change the lists
 * first and notify QML afterwards through one shared step.
 */
#include "client/account/ProfileSelectCard.h"

#include "client/platform/AppServices.h"
#include "client/localization/LocalizationManager.h"
#include "client/shell/Init.h"
#include "client/shell/ScreenServices.h"
#include "platform/Prefs.h"

namespace hokm::client {
namespace {

const QString kSelectable = QStringLiteral("cards.selectable");
const QString kDailyReward = QStringLiteral("reward.title");
const QString kLocked = QStringLiteral("cards.locked");
const QString kSelected = QStringLiteral("cards.selected");
const QString kDay30 = QStringLiteral("cards.day30");

}  // namespace

ProfileSelectCard::ProfileSelectCard(const ScreenServices& services, QObject* parent)
    : QObject(parent), s_(services) {
    // Both lists get one entry per design here, because SetState and Open write by index and do
    // not grow them.
    for (int design = 0; design < kDesigns; ++design) {
        cardStateTxts_.append(LocalizationManager::Text(design == kDailyRewardDesign ? kDailyReward
                                                        : design == 0                ? kSelectable
                                                                                     : kLocked));
        cardStateColors_.append(White());
    }
}

QColor ProfileSelectCard::White() { return QColor::fromRgbF(1, 1, 1); }
QColor ProfileSelectCard::Green() { return QColor::fromRgbF(0, 1, 0); }
QColor ProfileSelectCard::Yellow() { return QColor::fromRgbF(1, 0.92156863f, 0.015686275f); }

// Without Init no design counts as owned, which leaves only design 0 to pick.
bool ProfileSelectCard::Owned(int design) const {
    return s_.init && s_.init->myCards().contains(QString::number(design));
}

// A stored number outside 0 to 4, such as 7, falls back to design 0, so the result can index the
// state lists.
int ProfileSelectCard::StoredDesign() const {
    const int design = s_.prefs ? s_.prefs->GetProtectedInt(AppServices::kSelectedCardKey, 0) : 0;
    return design >= 0 && design < kDesigns ? design : 0;
}

QString ProfileSelectCard::selectedImage() const { return Init::cardSprites().value(selectedCard_); }

void ProfileSelectCard::SetState(int design, const QString& text, const QColor& color) {
    cardStateTxts_[design] = text;
    cardStateColors_[design] = color;
}

void ProfileSelectCard::Publish() {
    emit cardStateTxtsChanged();
    emit cardStateColorsChanged();
}

void ProfileSelectCard::Open() {
    SetState(0, LocalizationManager::Text(kSelectable), White());
    SetState(kDailyRewardDesign, LocalizationManager::Text(kDailyReward), White());
    for (int design = 1; design < kDesigns; ++design) {
        if (Owned(design)) {
            SetState(design, LocalizationManager::Text(kSelectable), White());
        } else {
            // Only the colour changes here; the text stays as it was, for example the locked text
            // set by the constructor.
            cardStateColors_[design] = Green();
        }
    }
    const int chosen = StoredDesign();
    if (selectedCard_ != chosen) {
        selectedCard_ = chosen;
        emit selectedCardChanged();
        emit selectedImageChanged();
    }
    // Comes after the loop, which would otherwise overwrite the highlight of the chosen design.
    SetState(chosen, LocalizationManager::Text(kSelected), Yellow());
    Publish();
    if (!shown_) {
        shown_ = true;
        emit shownChanged();
    }
    s_.PlayOpenSfx();
}

void ProfileSelectCard::Close() {
    if (!shown_) return;
    shown_ = false;
    emit shownChanged();
    s_.PlayCloseSfx();
}

void ProfileSelectCard::OnBTN_SelectCard(const QString& id) {
    bool ok = false;
    const int design = id.toInt(&ok);
    if (!ok || design < 0 || design >= kDesigns || design == selectedCard_) return;
    if (design != 0 && !Owned(design)) {
        if (design == kDailyRewardDesign) s_.ShowMessage(LocalizationManager::Text(kDay30));
        return;
    }
    // The old design gives up its highlight while selectedCard_ still holds its number: going from
    // 0 to 2 resets entry 0, then marks entry 2.
    SetState(selectedCard_, LocalizationManager::Text(kSelectable), White());
    selectedCard_ = design;
    SetState(design, LocalizationManager::Text(kSelected), Yellow());
    Publish();
    emit selectedCardChanged();
    emit selectedImageChanged();
    // Stored before cardDesignChanged, so a listener that reads the preference already finds the
    // new design.
    s_.prefs->SetProtectedInt(AppServices::kSelectedCardKey, design);
    s_.PlayClickSfx();
    emit cardDesignChanged(design);
}

}  // namespace hokm::client
