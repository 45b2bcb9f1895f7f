#pragma once
// The table creation panel: a public or a private table with the fee (the
// reward follows as fee × 1.5), the round count, the minimum level, the
// chat, emoji and bor options and the player's card design. The player's
// coins and level are checked first; the server charges a private table's
// fee itself, only when the table is made. A made table opens the lobby.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "client/tables/TablePanelServices.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm::client {

class PanelTableCreate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the creation panel is TableScreens.createPanel")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool isPublicTable READ isPublicTable NOTIFY isPublicTableChanged)
    Q_PROPERTY(int enterance READ enterance NOTIFY enteranceChanged)
    Q_PROPERTY(int reward READ reward NOTIFY rewardChanged)
    Q_PROPERTY(int rounds READ rounds NOTIFY roundsChanged)
    Q_PROPERTY(int lvl READ lvl NOTIFY lvlChanged)
    Q_PROPERTY(bool hasChat READ hasChat NOTIFY hasChatChanged)
    Q_PROPERTY(bool hasEmoji READ hasEmoji NOTIFY hasEmojiChanged)
    Q_PROPERTY(bool hasBor READ hasBor NOTIFY hasBorChanged)
    Q_PROPERTY(int cardDesign READ cardDesign NOTIFY cardDesignChanged)
    Q_PROPERTY(bool vipNeeded READ vipNeeded NOTIFY vipNeededChanged)
    Q_PROPERTY(bool isCreating READ isCreating NOTIFY isCreatingChanged)

public:
    static constexpr int kFeeStep = 100;
    static constexpr int kPublicFee = 100;
    static constexpr int kPrivateTableFee = 200;
    static constexpr int kMinRounds = 1;
    static constexpr int kMaxRounds = 7;
    static constexpr int kDefaultRounds = 3;

    explicit PanelTableCreate(TablePanelServices services, QObject* parent = nullptr);
    ~PanelTableCreate() override;

    // Prepares and shows the panel for a public or a private table.
    Q_INVOKABLE void Open(bool isPublic);
    Q_INVOKABLE void Close();
    Q_INVOKABLE void OnBTN_Round(bool add);
    Q_INVOKABLE void OnBTN_Lvl(bool add);
    Q_INVOKABLE void OnBTN_Enterance(bool add);
    Q_INVOKABLE void OnBTN_Chat();
    Q_INVOKABLE void OnBTN_Emoji();
    Q_INVOKABLE void OnBTN_Bor();
    // The chosen card design (also after the card screen changes it).
    Q_INVOKABLE void OnSelectCard();
    Q_INVOKABLE void OnBTN_CreateTable();
    // The checks and the creation; what the button starts.
    Task<> CreateTable();

    static int RewardFor(int fee) { return fee * 3 / 2; }

    bool shown() const { return shown_; }
    bool isPublicTable() const { return isPublicTable_; }
    int enterance() const { return enterance_; }
    int reward() const { return reward_; }
    int rounds() const { return rounds_; }
    int lvl() const { return lvl_; }
    bool hasChat() const { return hasChat_; }
    bool hasEmoji() const { return hasEmoji_; }
    bool hasBor() const { return hasBor_; }
    int cardDesign() const { return cardDesign_; }
    bool vipNeeded() const { return vipNeeded_; }
    bool isCreating() const { return isCreating_; }

signals:
    void shownChanged();
    void isPublicTableChanged();
    void enteranceChanged();
    void rewardChanged();
    void roundsChanged();
    void lvlChanged();
    void hasChatChanged();
    void hasEmojiChanged();
    void hasBorChanged();
    void cardDesignChanged();
    void vipNeededChanged();
    void isCreatingChanged();

private:
    void SetFee(int fee);
    void Refuse(const char* key);
    void PlayButtonSound();

    TablePanelServices services_;
    bool shown_ = false;
    bool isPublicTable_ = true;
    int enterance_ = kPublicFee;
    int reward_ = RewardFor(kPublicFee);
    int rounds_ = kDefaultRounds;
    int lvl_ = 1;
    bool hasChat_ = false;
    bool hasEmoji_ = false;
    bool hasBor_ = false;
    bool publicChat_ = false, publicEmoji_ = false, publicBor_ = false;  // kept between public tables
    int cardDesign_ = 0;
    bool vipNeeded_ = false;
    bool isCreating_ = false;
    hokm::Lifetime lifetime_;
};

}  // namespace hokm::client
