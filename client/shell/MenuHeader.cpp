/*
 * Turns a profile and a wallet into the header's texts, xp bar and VIP mark. UpdatePanel fetches
 * the profile, while UpdateWallet compares the new wallet with the one it last received to decide
 * which balances to animate. Both derive the level from xp through LevelOf and write through Set,
 * so an unchanged value emits no signal. Each outside source is optional and tested before it is
 * called.
 */
#include "client/shell/MenuHeader.h"

#include <algorithm>

#include "client/account/ProfileRecord.h"
#include "client/shell/Init.h"
#include "client/shell/LevelUpPanel.h"

namespace hokm::client {

MenuHeader::MenuHeader(hokm::Scheduler& scheduler, Sources sources, QObject* parent)
    : QObject(parent), sources_(std::move(sources)), levelUpPanel_(new LevelUpPanel(scheduler, this)) {}

template <class T>
void MenuHeader::Set(T& field, const T& value, void (MenuHeader::*changed)()) {
    if (field == value) return;
    field = value;
    emit(this->*changed)();
}

LevelInfo MenuHeader::LevelOf(int xp) const {
    return GetLevelByXp(sources_.levelReqXp ? sources_.levelReqXp() : QList<int>{}, xp);
}

void MenuHeader::UpdatePanel(const Wallet& wallet) {
    if (sources_.profile) myProfile_ = sources_.profile();
    Set(nameTxt_, QString::fromStdString(myProfile_.display_name), &MenuHeader::nameTxtChanged);
    const ProfileRecord record = ProfileRecord::Unpack(myProfile_.avatar_url);
    Set(avatar_, AvatarPicture(record[ProfileRecord::avatarID]), &MenuHeader::avatarChanged);
    Set(borTxt_, QString::number(wallet.bors), &MenuHeader::borTxtChanged);
    const int level = LevelOf(wallet.xp).level;
    Set(lvlTxt_, QString::number(level), &MenuHeader::lvlTxtChanged);
    // Init::myLevel of 0 means no level is known yet, so the first update shows no panel; later,
    // going from 3 to 4 does.
    if (Init::myLevel > 0 && Init::myLevel < level) levelUpPanel_->Show(level);
    Init::myLevel = level;
    // The trophy total is the part of the timezone field before the first '|': "120|7" shows 120.
    // A legacy record leaves the text as it was.
    if (myProfile_.timezone != kLegacyTrophyField)
        Set(trophyTxt_, QString::fromStdString(myProfile_.timezone).section('|', 0, 0), &MenuHeader::trophyTxtChanged);
}

void MenuHeader::UpdateWallet(const Wallet& current) {
    // Without an earlier wallet the new one is its own baseline, so nothing grows on the first
    // update unless a win reward is taken off: 500 coins with a reward of 200 grow from 300.
    Wallet old = myWallet_.value_or(current);
    myWallet_ = current;
    if (sources_.takeWinReward) {
        if (const std::optional<int> reward = sources_.takeWinReward()) old.coins -= *reward;
    }
    auto show = [this](Currency type, int before, int now) {
        // The old value is written first so the animation starts from it. A balance that fell or
        // stayed equal is written directly.
        if (before < now && sources_.addResourceWithAnim) {
            SetHudTxt(type, before);
            sources_.addResourceWithAnim(type, before, now);
        } else {
            SetHudTxt(type, now);
        }
    };
    show(Currency::coin, old.coins, current.coins);
    show(Currency::gem, old.bors, current.bors);

    const LevelInfo level = LevelOf(current.xp);
    currentLevelXp_ = level.currentThreshold;
    nextLevelXp_ = level.nextThreshold;
    const XpBar bar = XpBarOf(level, current.xp);
    Set(lvlTxt_, QString::number(level.level), &MenuHeader::lvlTxtChanged);
    Set(xpTxt_, bar.text, &MenuHeader::xpTxtChanged);
    Set(xpFill_, bar.fill, &MenuHeader::xpFillChanged);
    SetVip(sources_.isVip && sources_.isVip());
    if (sources_.updateWalletInProfile) sources_.updateWalletInProfile(level.level);
}

void MenuHeader::SetHudTxt(Currency type, int c) {
    if (type == Currency::coin) Set(coinTxt_, QString::number(c), &MenuHeader::coinTxtChanged);
    if (type == Currency::gem) Set(borTxt_, QString::number(c), &MenuHeader::borTxtChanged);
}

void MenuHeader::SetVip(bool vip) { Set(vip_, vip, &MenuHeader::vipChanged); }

}  // namespace hokm::client
