/*
 * Builds the menu's screens around one shared ScreenServices, then wires them to whichever Menu is
 * current. Panels that report a change are linked to the profile once, in the constructor. Links
 * to the menu and its footer are made in setMenu and dropped when another menu replaces it.
 */
#include "client/shell/MenuScreens.h"

#include "client/shell/MenuFooter.h"

namespace hokm::client {

MenuScreens::MenuScreens(QObject* parent) : MenuScreens(ScreenServices::FromApp(), parent) {}

// services_ is declared before the screens, so it is filled before they receive it; likewise
// dailyReward_ and profile_ precede the screens built on them.
MenuScreens::MenuScreens(ScreenServices services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      dailyReward_(new DailyReward(services_, this)),
      dailyRewardBtn_(new DailyRewardBTN(services_, *dailyReward_, this)),
      luckyWheel_(new LuckyWheel(services_, this)),
      profile_(new ProflePanel(services_, this)),
      avatarPicker_(new ProfileAvatar(services_, *profile_, this)),
      cardSelect_(new ProfileSelectCard(services_, this)),
      phoneVerify_(new PhoneVerify(services_, this)),
      referralShare_(new ReferralShare(services_, this)),
      referralEnter_(new ReferralEnter(services_, this)),
      settings_(new PanelSetting(services_, this)),
      matchHistory_(new MatchHistory(services_, this)) {
    profile_->SetAvatarPicker(avatarPicker_);
    connect(phoneVerify_, &PhoneVerify::numberSaved, profile_, &ProflePanel::UpdateProfileView);
    connect(cardSelect_, &ProfileSelectCard::cardDesignChanged, profile_, &ProflePanel::ShowCardDesign);
}

void MenuScreens::setMenu(Menu* menu) {
    // Setting the same menu again would otherwise connect every handler twice.
    if (services_.menu == menu) return;
    if (Menu* old = services_.menu) {
        // The lambdas below use this as their context object, so disconnecting by receiver removes
        // them.
        old->footer()->disconnect(this);
        old->disconnect(this);
    }
    services_.menu = menu;
    emit menuChanged();
    if (!menu) return;
    MenuFooter* footer = menu->footer();
    connect(footer, &MenuFooter::tabOpened, this, [this](int page) {
        if (page == MenuFooter::kHomeIndex) dailyRewardBtn_->ReStart();
    });
    connect(footer, &MenuFooter::currentIndexChanged, this, [this, footer] {
        if (footer->currentIndex() != kProfilePage) return;
        profile_->Open();
        if (profile_->tab() == ProflePanel::kRecentGamesTab) matchHistory_->Open();
    });
    connect(menu, &Menu::openedChanged, this, [this, menu] {
        if (menu->opened()) dailyRewardBtn_->ReStart();
    });
    // A menu that is already open emits no openedChanged, so the reward check is started here.
    if (menu->opened()) dailyRewardBtn_->ReStart();
}

}  // namespace hokm::client
