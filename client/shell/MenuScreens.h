#pragma once
// The main menu's account, reward and settings screens, made together for
// one menu (MainMenu.qml): the daily-reward button and panel, the lucky
// wheel, the profile with its avatar picker, the card-design panel, the
// phone screen, the invitation and code panels, and the settings panel.
// They report through the menu's panels; the home page restarts the reward
// check and the profile page fills the profile each time it is chosen.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "client/account/DailyReward.h"
#include "client/account/DailyRewardBTN.h"
#include "client/account/LuckyWheel.h"
#include "client/account/MatchHistory.h"
#include "client/account/PhoneVerify.h"
#include "client/account/ProfileAvatar.h"
#include "client/account/ProfileSelectCard.h"
#include "client/account/ProflePanel.h"
#include "client/account/ReferralEnter.h"
#include "client/account/ReferralShare.h"
#include "client/shell/Menu.h"
#include "client/shell/PanelSetting.h"
#include "client/shell/ScreenServices.h"

namespace hokm::client {

class MenuScreens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hokm::client::Menu* menu READ menu WRITE setMenu NOTIFY menuChanged)
    Q_PROPERTY(hokm::client::DailyRewardBTN* dailyRewardBtn READ dailyRewardBtn CONSTANT)
    Q_PROPERTY(hokm::client::DailyReward* dailyReward READ dailyReward CONSTANT)
    Q_PROPERTY(hokm::client::LuckyWheel* luckyWheel READ luckyWheel CONSTANT)
    Q_PROPERTY(hokm::client::ProflePanel* profile READ profile CONSTANT)
    Q_PROPERTY(hokm::client::ProfileAvatar* avatarPicker READ avatarPicker CONSTANT)
    Q_PROPERTY(hokm::client::ProfileSelectCard* cardSelect READ cardSelect CONSTANT)
    Q_PROPERTY(hokm::client::PhoneVerify* phoneVerify READ phoneVerify CONSTANT)
    Q_PROPERTY(hokm::client::ReferralShare* referralShare READ referralShare CONSTANT)
    Q_PROPERTY(hokm::client::ReferralEnter* referralEnter READ referralEnter CONSTANT)
    Q_PROPERTY(hokm::client::PanelSetting* settings READ settings CONSTANT)
    Q_PROPERTY(hokm::client::MatchHistory* matchHistory READ matchHistory CONSTANT)
public:
    static constexpr int kProfilePage = 4;

    // From QML: the running app's services.
    explicit MenuScreens(QObject* parent = nullptr);
    explicit MenuScreens(ScreenServices services, QObject* parent = nullptr);

    Menu* menu() const { return services_.menu; }
    // The menu they report through; its footer's pages open the home and profile screens.
    void setMenu(Menu* menu);

    DailyRewardBTN* dailyRewardBtn() const { return dailyRewardBtn_; }
    DailyReward* dailyReward() const { return dailyReward_; }
    LuckyWheel* luckyWheel() const { return luckyWheel_; }
    ProflePanel* profile() const { return profile_; }
    ProfileAvatar* avatarPicker() const { return avatarPicker_; }
    ProfileSelectCard* cardSelect() const { return cardSelect_; }
    PhoneVerify* phoneVerify() const { return phoneVerify_; }
    ReferralShare* referralShare() const { return referralShare_; }
    ReferralEnter* referralEnter() const { return referralEnter_; }
    PanelSetting* settings() const { return settings_; }
    MatchHistory* matchHistory() const { return matchHistory_; }
    const ScreenServices& services() const { return services_; }

signals:
    void menuChanged();

private:
    ScreenServices services_;
    DailyReward* dailyReward_;
    DailyRewardBTN* dailyRewardBtn_;
    LuckyWheel* luckyWheel_;
    ProflePanel* profile_;
    ProfileAvatar* avatarPicker_;
    ProfileSelectCard* cardSelect_;
    PhoneVerify* phoneVerify_;
    ReferralShare* referralShare_;
    ReferralEnter* referralEnter_;
    PanelSetting* settings_;
    MatchHistory* matchHistory_;
};

}  // namespace hokm::client
