#pragma once
// The player's own profile screen: id (or the player code of a verified
// number) and the number, name, account age, trophies, avatar, social
// handle, balances, level and VIP, and the statistics; two tabs; the edit
// panel with the display-name change (the first changes free, then paid in
// diamonds), the social handle and the avatar picker; the chosen card
// design; the player's social page.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "client/account/ProfileStats.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm::client {

class ProfileAvatar;
struct ProfileUpdate;
struct ScreenServices;

class ProflePanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the profile screen is MenuScreens.profile")
    Q_PROPERTY(QString idTxt READ idTxt NOTIFY idTxtChanged)
    Q_PROPERTY(QString phoneTxt READ phoneTxt NOTIFY phoneTxtChanged)
    // A verified number: the phone text shows, the add-phone button does not.
    Q_PROPERTY(bool phoneBound READ phoneBound NOTIFY phoneBoundChanged)
    Q_PROPERTY(QString nameTxt READ nameTxt NOTIFY nameTxtChanged)
    Q_PROPERTY(QString ageTxt READ ageTxt NOTIFY ageTxtChanged)
    Q_PROPERTY(QString trophyTxt READ trophyTxt NOTIFY trophyTxtChanged)
    Q_PROPERTY(int avatar READ avatar NOTIFY avatarChanged)
    Q_PROPERTY(int selectedAvatarID READ selectedAvatarID NOTIFY selectedAvatarIDChanged)
    Q_PROPERTY(QString instaTxt READ instaTxt NOTIFY instaTxtChanged)
    Q_PROPERTY(QString coinTxt READ coinTxt NOTIFY coinTxtChanged)
    Q_PROPERTY(QString borTxt READ borTxt NOTIFY borTxtChanged)
    Q_PROPERTY(QString lvlTxt READ lvlTxt NOTIFY lvlTxtChanged)
    Q_PROPERTY(QString xpTxt READ xpTxt NOTIFY xpTxtChanged)
    Q_PROPERTY(double xpFill READ xpFill NOTIFY xpFillChanged)
    Q_PROPERTY(bool vip READ vip NOTIFY vipChanged)
    Q_PROPERTY(hokm::client::ProfileStats stats READ stats NOTIFY statsChanged)
    Q_PROPERTY(int tab READ tab NOTIFY tabChanged)
    Q_PROPERTY(int cardDesign READ cardDesign NOTIFY cardDesignChanged)
    Q_PROPERTY(QString cardImage READ cardImage NOTIFY cardImageChanged)
    Q_PROPERTY(QString cardName READ cardName NOTIFY cardNameChanged)
    Q_PROPERTY(bool editPanel READ editPanel NOTIFY editPanelChanged)
    Q_PROPERTY(QString editName READ editName NOTIFY editNameChanged)
    Q_PROPERTY(int changeNamePrice READ changeNamePrice NOTIFY changeNamePriceChanged)
    Q_PROPERTY(bool confirmName READ confirmName NOTIFY confirmNameChanged)
    Q_PROPERTY(bool avatarPanel READ avatarPanel NOTIFY avatarPanelChanged)
public:
    static constexpr int kShortestName = 3;
    static constexpr int kLongestHandle = 30;
    // The tabs: the player's card, the statistics, the recent games.
    static constexpr int kRecentGamesTab = 2;

    ProflePanel(const ScreenServices& services, QObject* parent = nullptr);

    void SetAvatarPicker(ProfileAvatar* picker) { avatarPicker_ = picker; }

    // Each time the screen opens: the view, the chosen design, the click sound.
    Q_INVOKABLE void Open();
    Q_INVOKABLE void UpdateProfileView();
    Q_INVOKABLE void OnBTN_SelectTab(int id);
    Q_INVOKABLE void OnBTN_ChaneName();
    Q_INVOKABLE void OnBTN_CloseEdit();
    Q_INVOKABLE void OnBTN_SaveEdit(const QString& newName);
    Q_INVOKABLE void OnBTN_ChangeName_Yes();
    Q_INVOKABLE void OnBTN_ChangeName_No();
    Q_INVOKABLE void OnBTN_SaveInsta(const QString& handle);
    Q_INVOKABLE void OnBTN_OpenAvatars();
    Q_INVOKABLE void OnBTN_SaveAvatar();
    Q_INVOKABLE void OnBTN_BackFromSelectAvatar();
    Q_INVOKABLE void OnBTN_Insta();
    // The chosen card design's preview.
    void ShowCardDesign(int design);
    // The picker's free choice, shown in the edit panel until saved.
    void OnSelectAvatar(int id);

    // The diamonds the next display-name change costs after `changename` changes.
    static int NamePrice(int changename);
    // An account's age without seconds; under a minute for a brand-new one.
    static QString AgeText(const QDateTime& created, const QDateTime& now);
    // A name holds none of / - + | \ = ) ( * & ^ % $ # @ ! ~ ? : ; ' . , > < `
    static bool HasForbiddenCharacter(const QString& name);
    // A social handle: letters, digits, "." and "_", at most 30, an optional "@" first.
    static bool IsHandle(const QString& handle);

    QString idTxt() const { return idTxt_; }
    QString phoneTxt() const { return phoneTxt_; }
    bool phoneBound() const { return phoneBound_; }
    QString nameTxt() const { return nameTxt_; }
    QString ageTxt() const { return ageTxt_; }
    QString trophyTxt() const { return trophyTxt_; }
    int avatar() const { return avatar_; }
    int selectedAvatarID() const { return selectedAvatarID_; }
    QString instaTxt() const { return instaTxt_; }
    QString coinTxt() const { return coinTxt_; }
    QString borTxt() const { return borTxt_; }
    QString lvlTxt() const { return lvlTxt_; }
    QString xpTxt() const { return xpTxt_; }
    double xpFill() const { return xpFill_; }
    bool vip() const { return vip_; }
    ProfileStats stats() const { return stats_; }
    int tab() const { return tab_; }
    int cardDesign() const { return cardDesign_; }
    QString cardImage() const { return cardImage_; }
    QString cardName() const { return cardName_; }
    bool editPanel() const { return editPanel_; }
    QString editName() const { return editName_; }
    int changeNamePrice() const { return changeNamePrice_; }
    bool confirmName() const { return confirmName_; }
    bool avatarPanel() const { return avatarPanel_; }

signals:
    void idTxtChanged();
    void phoneTxtChanged();
    void phoneBoundChanged();
    void nameTxtChanged();
    void ageTxtChanged();
    void trophyTxtChanged();
    void avatarChanged();
    void selectedAvatarIDChanged();
    void instaTxtChanged();
    void coinTxtChanged();
    void borTxtChanged();
    void lvlTxtChanged();
    void xpTxtChanged();
    void xpFillChanged();
    void vipChanged();
    void statsChanged();
    void tabChanged();
    void cardDesignChanged();
    void cardImageChanged();
    void cardNameChanged();
    void editPanelChanged();
    void editNameChanged();
    void changeNamePriceChanged();
    void confirmNameChanged();
    void avatarPanelChanged();

private:
    template <class T>
    void Set(T& field, const T& value, void (ProflePanel::*changed)());
    Task<> ChangeName(QString name, int price);
    Task<> WriteProfile(ProfileUpdate update);
    Task<> SaveAvatar(int avatarId);

    const ScreenServices& s_;
    ProfileAvatar* avatarPicker_ = nullptr;
    hokm::Lifetime lifetime_;
    bool busy_ = false;
    QString newName_;  // the name waiting for confirmation
    QString idTxt_, phoneTxt_, nameTxt_, ageTxt_, trophyTxt_ = "0", instaTxt_, coinTxt_ = "0", borTxt_ = "0",
                                                     lvlTxt_ = "1", xpTxt_, editName_;
    bool phoneBound_ = false;
    int avatar_ = 0;
    int selectedAvatarID_ = 0;
    double xpFill_ = 0;
    bool vip_ = false;
    ProfileStats stats_;
    int tab_ = 0;
    int cardDesign_ = 0;
    QString cardImage_;
    QString cardName_;
    bool editPanel_ = false;
    int changeNamePrice_ = 0;
    bool confirmName_ = false;
    bool avatarPanel_ = false;
};

}  // namespace hokm::client
