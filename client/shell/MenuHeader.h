#pragma once
// The main menu's header: the player's name and avatar, coins and diamonds
// (bors), the level with its xp bar, the trophies and the VIP mark, and the
// level-up panel. UpdatePanel shows the profile; UpdateWallet the wallet,
// growing a balance that rose through the menu's flying-icon animation.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "client/account/LevelTable.h"
#include "client/account/WalletRecords.h"
#include "client/platform/GameServerTypes.h"
#include "client/shell/LevelUpPanel.h"

namespace hokm {
class Scheduler;
}

namespace hokm::client {

class MenuHeader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the menu's header is Menu.header")
    Q_PROPERTY(QString nameTxt READ nameTxt NOTIFY nameTxtChanged)
    Q_PROPERTY(int avatar READ avatar NOTIFY avatarChanged)
    Q_PROPERTY(QString coinTxt READ coinTxt NOTIFY coinTxtChanged)
    Q_PROPERTY(QString borTxt READ borTxt NOTIFY borTxtChanged)
    Q_PROPERTY(QString lvlTxt READ lvlTxt NOTIFY lvlTxtChanged)
    Q_PROPERTY(QString xpTxt READ xpTxt NOTIFY xpTxtChanged)
    Q_PROPERTY(double xpFill READ xpFill NOTIFY xpFillChanged)
    Q_PROPERTY(QString trophyTxt READ trophyTxt NOTIFY trophyTxtChanged)
    Q_PROPERTY(bool vip READ vip NOTIFY vipChanged)
    Q_PROPERTY(hokm::client::LevelUpPanel* levelUpPanel READ levelUpPanel CONSTANT)

public:
    // What the header reads and calls outside itself.
    struct Sources {
        std::function<ApiUser()> profile;        // the own account as last read
        std::function<QList<int>()> levelReqXp;  // the level thresholds
        std::function<bool()> isVip;             // on the server clock
        std::function<void(int)> updateWalletInProfile;
        // The growing-balance animation of a currency from one value to another.
        std::function<void(Currency, int, int)> addResourceWithAnim;
        // The win's reward to show arriving (the menu's after-win flag, cleared when read).
        std::function<std::optional<int>()> takeWinReward;
    };

    MenuHeader(hokm::Scheduler& scheduler, Sources sources, QObject* parent = nullptr);

    // Name, avatar, bors, level (and the level-up panel when it rose since
    // the last update of the run) and trophies, from the profile and the wallet.
    void UpdatePanel(const Wallet& wallet);
    // Balances, level, xp bar and VIP mark; a balance that grew is shown
    // growing; the wallet is mirrored into the profile record.
    void UpdateWallet(const Wallet& current);
    // Writes c into the coin text (coin) or the bor text (gem).
    void SetHudTxt(Currency type, int c);
    void SetVip(bool vip);

    QString nameTxt() const { return nameTxt_; }
    int avatar() const { return avatar_; }
    QString coinTxt() const { return coinTxt_; }
    QString borTxt() const { return borTxt_; }
    QString lvlTxt() const { return lvlTxt_; }
    QString xpTxt() const { return xpTxt_; }
    double xpFill() const { return xpFill_; }
    QString trophyTxt() const { return trophyTxt_; }
    bool vip() const { return vip_; }
    LevelUpPanel* levelUpPanel() const { return levelUpPanel_; }
    const std::optional<Wallet>& myWallet() const { return myWallet_; }
    int currentLevelXp() const { return currentLevelXp_; }
    int nextLevelXp() const { return nextLevelXp_; }

signals:
    void nameTxtChanged();
    void avatarChanged();
    void coinTxtChanged();
    void borTxtChanged();
    void lvlTxtChanged();
    void xpTxtChanged();
    void xpFillChanged();
    void trophyTxtChanged();
    void vipChanged();

private:
    LevelInfo LevelOf(int xp) const;
    template <class T>
    void Set(T& field, const T& value, void (MenuHeader::*changed)());

    Sources sources_;
    LevelUpPanel* levelUpPanel_;
    ApiUser myProfile_;
    std::optional<Wallet> myWallet_;
    int currentLevelXp_ = 0;
    int nextLevelXp_ = 0;
    QString nameTxt_;
    int avatar_ = 0;
    QString coinTxt_ = "0";
    QString borTxt_ = "0";
    QString lvlTxt_ = "1";
    QString xpTxt_;
    double xpFill_ = 0;
    QString trophyTxt_ = "0";
    bool vip_ = false;
};

}  // namespace hokm::client
