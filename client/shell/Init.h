#pragma once
// The start-up controller, one for the whole run (Init.instance): it shows
// the progress of the start-up sequence that HokmClient runs (the loading
// bar and its text), applies the server configuration (the stake table, the
// force-update and maintenance outcomes), keeps the level table and the
// owned card designs, and holds the settings of the current game and the
// identities of the computer players as plain statics that the screens and
// controllers read and write.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/account/LevelTable.h"
#include "client/shell/TableConfigs.h"
#include "rules/BotLevel.h"

class QJSEngine;
class QPropertyAnimation;
class QQmlEngine;

namespace hokm::client {

class AnalyticsService;

class Init : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The loading bar, 0 to 1, tweened by SetLoadingBar; its text ("40%").
    Q_PROPERTY(double loadingValue READ loadingValue WRITE setLoadingValue NOTIFY loadingValueChanged)
    Q_PROPERTY(QString loadingTxt READ loadingTxt NOTIFY loadingTxtChanged)
    Q_PROPERTY(bool forceUpdatePanelVisible READ forceUpdatePanelVisible NOTIFY forceUpdatePanelVisibleChanged)
    Q_PROPERTY(bool serverUpdatePanelVisible READ serverUpdatePanelVisible NOTIFY serverUpdatePanelVisibleChanged)
    Q_PROPERTY(StartupResult startupResult READ startupResult NOTIFY startupResultChanged)
    // Four rows (tableConfigsRow values); row i is stake i + 1.
    Q_PROPERTY(QVariantList tableConfigs READ tableConfigsList NOTIFY tableConfigsChanged)
    Q_PROPERTY(QStringList myCards READ myCards NOTIFY myCardsChanged)
    // Each card design's preview picture and name, by design number.
    Q_PROPERTY(QStringList cardSprites READ cardSprites CONSTANT)
    Q_PROPERTY(QStringList cardNameKeys READ cardNameKeys CONSTANT)
    Q_PROPERTY(QList<int> levelReqXp READ levelReqXp NOTIFY levelReqXpChanged)
    Q_PROPERTY(int buildVersion READ buildVersion CONSTANT)
    Q_PROPERTY(MARKET market READ market CONSTANT)
public:
    enum MARKET { Bazaar = 0, Myket = 1, Google = 2 };
    Q_ENUM(MARKET)
    // Where the start-up sequence ended; the last two are final for the run.
    enum StartupResult { Starting = 0, Menu = 1, ForceUpdate = 2, ServerMaintenance = 3 };
    Q_ENUM(StartupResult)

    struct Setup {
        int buildVersion = 1;
        MARKET market = Bazaar;
        QString bazaarPage;  // store page addresses
        QString myketPage;
        AnalyticsService* analytics = nullptr;   // none: no analytics
        std::function<void(const QUrl&)> openUrl;  // none: the desktop's browser
        std::function<void()> quitApp;             // none: quit the application
    };

    // The language a first start selects; later starts keep the stored choice.
    static constexpr int kStartLanguage = 1;

    explicit Init(Setup setup, QObject* parent = nullptr);
    ~Init() override;

    // The running instance, or none.
    static Init* instance();
    // QML's singleton: the running instance, kept by C++.
    static Init* create(QQmlEngine*, QJSEngine*);

    static QString MarketName(MARKET market);

    // Tweens the bar to percent / 100 over 0.5 s (linear, game clock) and
    // shows the number followed by "%".
    Q_INVOKABLE void SetLoadingBar(double percent);
    // Parses a table_configs text into the stake table: "|" between rows,
    // "-" between a row's seven numbers. Throws std::invalid_argument (and
    // changes nothing) on an empty text, a piece that is not a decimal
    // number, fewer than seven numbers in a row, or more than four rows.
    void SetTableConfigs(std::string_view data);
    Q_INVOKABLE void ShowForceUpdate();
    Q_INVOKABLE void ShowServerUpdate();
    // The force-update panel's button: the store page of the market (none
    // for Google); the app stays open.
    Q_INVOKABLE void OnBTN_QuitInForceUpdate();
    // Quits the app (through HokmClient's quit path when it exists).
    Q_INVOKABLE void OnBTN_QuitApp();

    void SetMyCards(const QStringList& cards);
    void SetStartupResult(StartupResult result);
    // A named design event ("Game:Start:2") to the analytics service, if any.
    void NewDesignEvent(const std::string& eventName) const;

    double loadingValue() const { return loadingValue_; }
    void setLoadingValue(double value);
    QString loadingTxt() const { return loadingTxt_; }
    bool forceUpdatePanelVisible() const { return forceUpdatePanelVisible_; }
    bool serverUpdatePanelVisible() const { return serverUpdatePanelVisible_; }
    StartupResult startupResult() const { return startupResult_; }
    const std::array<TableConfigs, 4>& tableConfigs() const { return tableConfigs_; }
    QVariantList tableConfigsList() const;
    QStringList myCards() const { return myCards_; }
    static QStringList cardSprites();
    static QStringList cardNameKeys();
    // The names in the current language.
    static QStringList cardNames();
    QList<int> levelReqXp() const { return levelReqXp_; }
    int buildVersion() const { return setup_.buildVersion; }
    MARKET market() const { return setup_.market; }

    // The duration text in the current language (Persian where no app
    // services run): each non-zero piece is its number and the language's
    // word (Persian days "روز ", hours "ساعت ", minutes "دقیقه ", and with
    // withSecond seconds "ثانیه "); a zero hour, minute or second piece is a
    // single space, a zero day piece is empty.
    static QString timeSpanToStringWithDay(std::chrono::milliseconds span, bool withSecond);
    // The public code of a phone-number user name: each digit d becomes
    // letter d of kPlayerCodeLetters; other characters stay.
    static QString PhoneToString(const QString& phone);
    // The number behind a player code (the friend search); empty when the
    // text is not 11 letters of the table.
    static QString StringToPhone(const QString& code);
    static constexpr char kPlayerCodeLetters[] = "HKMBAZTRNX";

    Q_INVOKABLE QString timeSpanText(qint64 milliseconds, bool withSecond) const;
    Q_INVOKABLE QString playerCode(const QString& phone) const { return PhoneToString(phone); }
    Q_INVOKABLE QString phoneOfPlayerCode(const QString& code) const { return StringToPhone(code); }
    Q_INVOKABLE hokm::client::LevelInfo levelByXp(int xp) const { return GetLevelByXp(levelReqXp_, xp); }

    // The xp each level needs to pass (build data).
    static const std::vector<int> levelXpAmounts;
    // The stake table before the server's configuration arrives (build data).
    static const std::array<TableConfigs, 4> kDefaultTableConfigs;

    // Settings of the current or next game.
    static inline int myLevel = 0;
    static inline int roundCount = 0;
    static inline int table = 0;
    static inline bool isOnline = false;
    static inline BotLevel botLevel = BotLevel::Normal;  // the offline game's computer players
    static inline bool isMatchmakingGame = false;
    static inline bool isInGame = false;
    static inline int enterance = 0;
    static inline int reward = 0;
    static inline int xpReward = 0;
    static inline int xpRewardLoser = 0;
    static inline int cupReward = 0;
    static inline int cupRewardLoser = 0;
    static inline bool hasChat = false;
    static inline bool hasEmoji = false;
    static inline bool hasBor = false;

    // Bot identities: the nickname and avatar pools and the four slots
    // chosen for the current matchmaking search (slot n - 1 is bot ai_n).
    static const std::vector<std::string> femaleBotNames;
    static const std::vector<std::string> maleBotNames;
    static const std::vector<int> femaleAvatarIds;
    static const std::vector<int> maleAvatarIds;
    static std::array<std::string, 4> selectedBotNames;
    static std::array<int, 4> selectedBotAvatars;
    static std::array<int, 4> botLvls;

    // Draws a gender, a nickname, an avatar and a level 1..6 for each slot.
    static void SelectBotNamesAndAvatars();

    // Lookups by a bot's id or name ("ai_3"). An id that does not name a
    // slot 1..4 yields the id itself as name, level 1 and avatar 0.
    static std::string GetBotName(std::string_view id);
    static int GetBotLvl(std::string_view id);
    static int GetBotAvatarIndex(std::string_view id);

    // The slot an id names (0..3), or -1.
    static int BotSlot(std::string_view id);

    static constexpr int kDefaultBotLevel = 1;
    static constexpr int kDefaultBotAvatar = 0;

signals:
    void loadingValueChanged();
    void loadingTxtChanged();
    void forceUpdatePanelVisibleChanged();
    void serverUpdatePanelVisibleChanged();
    void startupResultChanged();
    void tableConfigsChanged();
    void myCardsChanged();
    void levelReqXpChanged();

private:
    static inline Init* current_ = nullptr;

    Setup setup_;
    double loadingValue_ = 0;
    QString loadingTxt_;
    bool forceUpdatePanelVisible_ = false;
    bool serverUpdatePanelVisible_ = false;
    StartupResult startupResult_ = Starting;
    std::array<TableConfigs, 4> tableConfigs_ = kDefaultTableConfigs;
    QStringList myCards_;
    QList<int> levelReqXp_;
    QPointer<QPropertyAnimation> loadingTween_;
};

}  // namespace hokm::client
