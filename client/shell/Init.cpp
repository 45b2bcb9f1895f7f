/*
 * Keeps the start-up state that the screens bind to, together with the stake table, the level
 * table and the bot identities. The setters compare before they store, so a change signal means a
 * real change. SetTableConfigs reads the server's text through Split and ParseStakeNumber into a
 * copy and publishes it only when the whole text was good. SelectBotNamesAndAvatars fills three
 * parallel arrays, which the GetBot lookups index through BotSlot. The remaining functions turn
 * durations into text, and phone numbers into player codes and back.
 */
#include "client/shell/Init.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QJSEngine>
#include <QPropertyAnimation>
#include <charconv>
#include <stdexcept>

#include "client/localization/LocalizationManager.h"
#include "client/platform/AnalyticsService.h"
#include "client/platform/BundledAssets.h"
#include "client/server/HokmClient.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace hokm::client {

const std::vector<std::string> Init::femaleBotNames = {
    "fati",       "eli8",        "yasi88",    "sara_gol",  "mahsa99",    "negin7",     "parisa22",
    "niloo",      "baran66",     "shadi3",    "setare_s",  "mina1370",   "roya_r",     "golnaz5",
    "hasti_h",    "ati_ati",     "elnaz.k",   "sepi77",    "nazi",       "bahar1",     "shiva00",
    "zari_jun",   "taraneh_t",   "مهسا",      "نازی۹۰",    "ستاره",      "گلی",        "پریا۷۷",
    "بهار_ناز",   "کاربر12456", "کاربر65412", "کاربر98565", "کاربر14587", "کاربر69874", "کاربر12365",
    "کاربر69854",
};

const std::vector<std::string> Init::maleBotNames = {
    "ali77",      "reza1",       "majidjj",   "mamad_gh",  "hamid60",    "saeed_s",    "amir2000",
    "mehdi_m",    "hossein14",   "javad_j",   "mohsen_king", "behnam7",  "arash_a",    "kian",
    "pouya99",    "sina_s",      "omid1",     "farhad_f",  "babak_b",    "navid88",    "hadi_h",
    "yasin",      "mamali",      "علی۷۷",     "رضا_کینگ",  "پوریا",      "محمد۱۳",     "سینا",
    "امیر_حکم",   "آرش",        "کاربر12456", "کاربر65412", "کاربر98565", "کاربر14587", "کاربر69874",
    "کاربر12365", "کاربر69854",
};

const std::vector<int> Init::femaleAvatarIds = {1, 3, 4, 7, 9, 11, 12, 14, 15};
const std::vector<int> Init::maleAvatarIds = {0, 2, 3, 5, 6, 8, 10, 11, 12, 13, 15};

// Identities in force until SelectBotNamesAndAvatars first runs. The three arrays share one index,
// so a slot's name, avatar and level belong together.
std::array<std::string, 4> Init::selectedBotNames = {"ali77", "fati", "reza1", "yasi88"};
std::array<int, 4> Init::selectedBotAvatars = {0, 1, 2, 3};
std::array<int, 4> Init::botLvls = {1, 2, 1, 3};

namespace {

template <class T>
const T& Pick(const std::vector<T>& pool) {
    // Range leaves out its upper bound, so the pool's size is the right limit; the pool must not
    // be empty.
    return pool[static_cast<std::size_t>(UniformRandom::Range(0, static_cast<int>(pool.size())))];
}

}  // namespace

void Init::SelectBotNamesAndAvatars() {
    for (std::size_t slot = 0; slot < 4; ++slot) {
        // Gives 0 or 1. One draw decides both pools, so name and avatar come from the same gender.
        // Slots are drawn independently, so two bots can end up with the same name or avatar.
        bool male = UniformRandom::Range(0, 2) == 1;
        selectedBotNames[slot] = Pick(male ? maleBotNames : femaleBotNames);
        selectedBotAvatars[slot] = Pick(male ? maleAvatarIds : femaleAvatarIds);
        botLvls[slot] = UniformRandom::Range(1, 7);
    }
}

QStringList Init::cardSprites() {
    QStringList sprites;
    for (int design = 0; design < BundledAssets::kCardDesignCount; ++design)
        sprites << QStringLiteral("image://cards/Card_%1/Spades_13").arg(design);
    return sprites;
}

QStringList Init::cardNameKeys() {
    // A key's position is its design number, the same index that cardSprites uses, so the order
    // must not change.
    return {QStringLiteral("cards.classic"), QStringLiteral("cards.western"), QStringLiteral("cards.oxygen"),
            QStringLiteral("cards.royal"), QStringLiteral("cards.penguin")};
}

QStringList Init::cardNames() {
    QStringList names;
    for (const QString& key : cardNameKeys()) names << LocalizationManager::Text(key);
    return names;
}

int Init::BotSlot(std::string_view id) {
    constexpr std::string_view prefix = "ai_";
    if (id.substr(0, prefix.size()) != prefix) return -1;
    std::string_view number = id.substr(prefix.size());
    // Drops a further suffix: "ai_3_x" and "ai_3" both leave "3" and end in slot 2. Without a
    // second underscore find returns npos, and substr then keeps the whole rest.
    number = number.substr(0, number.find('_'));
    int n = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
    // from_chars stops at the first character that is no digit, so "3x" would count as 3 without
    // the test of end. An empty number reports an error.
    if (error != std::errc{} || end != number.data() + number.size()) return -1;
    return n >= 1 && n <= 4 ? n - 1 : -1;
}

std::string Init::GetBotName(std::string_view id) {
    int slot = BotSlot(id);
    // Outside matchmaking the id itself is the name, even when it names a slot. The level and
    // avatar lookups do not depend on this flag.
    if (!isMatchmakingGame || slot < 0) return std::string(id);
    return selectedBotNames[static_cast<std::size_t>(slot)];
}

int Init::GetBotLvl(std::string_view id) {
    int slot = BotSlot(id);
    return slot < 0 ? kDefaultBotLevel : botLvls[static_cast<std::size_t>(slot)];
}

int Init::GetBotAvatarIndex(std::string_view id) {
    int slot = BotSlot(id);
    return slot < 0 ? kDefaultBotAvatar : selectedBotAvatars[static_cast<std::size_t>(slot)];
}

// --- Start-up controller

namespace {

constexpr int kLoadingTweenMs = 500;
constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr std::int64_t kMsPerHour = 60 * kMsPerMinute;
constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;
constexpr int kPhoneLength = 11;

// 100 + 20 i xp to pass level i + 1.
std::vector<int> LevelXpAmounts() {
    // A hundred entries: 100 for i = 0, 120 for i = 1, and 2080 for i = 99.
    std::vector<int> amounts;
    for (int i = 0; i < 100; ++i) amounts.push_back(100 + 20 * i);
    return amounts;
}

std::int32_t ParseStakeNumber(std::string_view piece) {
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars accepts a minus sign, hence the test for negative values. "12a" leaves end short
    // of the piece's end, and a number too large for 32 bits sets error.
    if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size() || value < 0)
        throw std::invalid_argument("table_configs: '" + std::string(piece) + "' is not a decimal number");
    return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        // Empty pieces are kept, so n separators give n + 1 pieces: "3--5" becomes "3", "" and
        // "5", and an empty text becomes one empty piece, which the callers' checks then refuse.
        // The pieces are views into text and must not outlive it.
        pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

QString Piece(std::int64_t amount, const QString& word, const QString& none) {
    return amount > 0 ? QString::number(amount) + word : none;
}

// A duration word of the current language; the start language's where no
// app services run.
QString DurationWord(const char* key, const char* startLanguageWord) {
    return LocalizationManager::instance() ? LocalizationManager::Text(QString::fromLatin1(key))
                                           : QString::fromUtf8(startLanguageWord);
}

}  // namespace

const std::vector<int> Init::levelXpAmounts = LevelXpAmounts();

const std::array<TableConfigs, 4> Init::kDefaultTableConfigs = {{
    {3, 100, 180, 10, 20, 1, 5},
    {5, 500, 900, 20, 40, 2, 10},
    {7, 2000, 3600, 40, 80, 4, 20},
    {7, 10000, 18000, 80, 160, 8, 40},
}};

Init::Init(Setup setup, QObject* parent) : QObject(parent), setup_(std::move(setup)) {
    current_ = this;
    // Language 1 (Persian) on a first start; a choice stored since then stays.
    if (LocalizationManager::instance()) LocalizationManager::ChangeStartLanguage(kStartLanguage);
    loadingTxt_ = QStringLiteral("0%");
    myLevel = 0;
    levelReqXp_ = BuildLevelReqXp(levelXpAmounts);
    if (setup_.analytics) {
        setup_.analytics->Initialize();
        setup_.analytics->SetCustomDimension01(MarketName(setup_.market).toStdString());
    }
}

Init::~Init() {
    // Clears the pointer only if it is still this object's, so destroying an older instance does
    // not unset a newer one.
    if (current_ == this) current_ = nullptr;
}

Init* Init::instance() { return current_; }

Init* Init::create(QQmlEngine*, QJSEngine*) {
    // QML would otherwise take ownership of the object a singleton's create returns and delete it
    // with the engine.
    if (current_) QJSEngine::setObjectOwnership(current_, QJSEngine::CppOwnership);
    return current_;
}

QString Init::MarketName(MARKET market) {
    switch (market) {
        case Bazaar: return QStringLiteral("Bazaar");
        case Myket: return QStringLiteral("Myket");
        case Google: return QStringLiteral("Google");
    }
    return QStringLiteral("Bazaar");
}

void Init::setLoadingValue(double value) {
    if (loadingValue_ == value) return;
    loadingValue_ = value;
    emit loadingValueChanged();
}

void Init::SetLoadingBar(double percent) {
    // The default number format drops trailing zeros: 40.0 gives "40%", 33.5 gives "33.5%".
    const QString text = QString::number(percent) + '%';
    if (text != loadingTxt_) {
        loadingTxt_ = text;
        emit loadingTxtChanged();
    }
    // Two tweens must not drive the bar at once. The stopped one leaves loadingValue_ where it
    // was, and the new one starts there: a call with 70 while the bar is at 0.25 runs from 0.25 to
    // 0.7 without a jump.
    if (loadingTween_) loadingTween_->stop();
    // The animation writes through the property, so its steps go through setLoadingValue and emit
    // the change signal.
    auto* tween = new QPropertyAnimation(this, "loadingValue", this);
    tween->setDuration(kLoadingTweenMs);
    tween->setStartValue(loadingValue_);
    tween->setEndValue(percent / 100.0);
    tween->setEasingCurve(QEasingCurve::Linear);
    loadingTween_ = tween;
    tween->start(QAbstractAnimation::DeleteWhenStopped);
}

void Init::SetTableConfigs(std::string_view data) {
    // Works on a copy of the current table: a throw below leaves tableConfigs_ as it was, and a
    // text with fewer than four rows changes only the first ones.
    std::array<TableConfigs, 4> rows = tableConfigs_;
    const std::vector<std::string_view> groups = Split(data, '|');
    if (groups.size() > rows.size())
        throw std::invalid_argument("table_configs has " + std::to_string(groups.size()) + " rows, at most " +
                                    std::to_string(rows.size()) + " are allowed");
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const std::vector<std::string_view> pieces = Split(groups[i], '-');
        if (pieces.size() < 7)
            throw std::invalid_argument("table_configs row " + std::to_string(i + 1) + " has fewer than seven numbers");
        TableConfigs& row = rows[i];
        // Listed in the order of the text, so piece f goes to field f: "3-100-180-10-20-1-5" sets
        // round 3, enterance 100, reward 180 and, last, xpRewardLoser 5. Pieces after the seventh
        // are ignored.
        std::int32_t* fields[] = {&row.round,     &row.enterance,      &row.reward,       &row.cupReward,
                                  &row.xpReward, &row.cupRewardLoser, &row.xpRewardLoser};
        for (std::size_t f = 0; f < 7; ++f) *fields[f] = ParseStakeNumber(pieces[f]);
    }
    if (rows == tableConfigs_) return;
    tableConfigs_ = rows;
    emit tableConfigsChanged();
}

QVariantList Init::tableConfigsList() const {
    QVariantList list;
    for (const TableConfigs& row : tableConfigs_) list.append(QVariant::fromValue(row));
    return list;
}

void Init::ShowForceUpdate() {
    // The panel only ever goes from hidden to shown in this class, so repeated calls do nothing.
    if (forceUpdatePanelVisible_) return;
    forceUpdatePanelVisible_ = true;
    emit forceUpdatePanelVisibleChanged();
}

void Init::ShowServerUpdate() {
    if (serverUpdatePanelVisible_) return;
    serverUpdatePanelVisible_ = true;
    emit serverUpdatePanelVisibleChanged();
}

void Init::SetStartupResult(StartupResult result) {
    if (startupResult_ == result) return;
    startupResult_ = result;
    emit startupResultChanged();
}

void Init::NewDesignEvent(const std::string& eventName) const {
    if (setup_.analytics) setup_.analytics->NewDesignEvent(eventName);
}

void Init::SetMyCards(const QStringList& cards) {
    if (myCards_ == cards) return;
    myCards_ = cards;
    emit myCardsChanged();
}

void Init::OnBTN_QuitInForceUpdate() {
    if (setup_.market == Google) return;
    const QString page = setup_.market == Myket ? setup_.myketPage : setup_.bazaarPage;
    const QUrl url(page, QUrl::StrictMode);
    // Strict parsing refuses a malformed address instead of repairing it. An empty page or a
    // scheme other than http and https ends in a warning, and nothing is opened.
    if (page.isEmpty() || !url.isValid() || (url.scheme() != "https" && url.scheme() != "http")) {
        Log::Warning("no store page is set for " + MarketName(setup_.market).toStdString());
        return;
    }
    if (setup_.openUrl) {
        setup_.openUrl(url);
    } else {
        QDesktopServices::openUrl(url);
    }
}

void Init::OnBTN_QuitApp() {
    // The first way to quit that exists is used: the client's, then the one given in Setup, then
    // the application's. The last is queued, so the button's handler returns before the event loop
    // is told to stop.
    if (HokmClient* client = HokmClient::instance()) {
        client->QuitApp();
    } else if (setup_.quitApp) {
        setup_.quitApp();
    } else {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    }
}

QString Init::timeSpanToStringWithDay(std::chrono::milliseconds span, bool withSecond) {
    // Components as a time span has them: whole days, then hours, minutes
    // and seconds within the day (all truncated toward zero).
    const std::int64_t ms = span.count();
    // For 93784000 ms: 1 day; 26 whole hours, % 24 = 2; 1563 whole minutes, % 60 = 3; 93784 whole
    // seconds, % 60 = 4.
    const std::int64_t days = ms / kMsPerDay;
    const std::int64_t hours = ms / kMsPerHour % 24;
    const std::int64_t minutes = ms / kMsPerMinute % 60;
    const std::int64_t seconds = ms / kMsPerSecond % 60;
    const QString space = QStringLiteral(" ");
    QString text = Piece(days, DurationWord("time.day", "روز "), QString()) +
                   Piece(hours, DurationWord("time.hour", "ساعت "), space) +
                   Piece(minutes, DurationWord("time.minute", "دقیقه "), space);
    if (withSecond) text += Piece(seconds, DurationWord("time.second", "ثانیه "), space);
    return text;
}

QString Init::timeSpanText(qint64 milliseconds, bool withSecond) const {
    return timeSpanToStringWithDay(std::chrono::milliseconds(milliseconds), withSecond);
}

QString Init::PhoneToString(const QString& phone) {
    QString code = phone;
    for (QChar& c : code) {
        // The digit is the index into the letters: "0912" becomes "HXKM". Only the ASCII digits
        // are replaced; Persian digits stay as they are.
        if (c >= '0' && c <= '9') c = QLatin1Char(kPlayerCodeLetters[c.unicode() - '0']);
    }
    return code;
}

QString Init::StringToPhone(const QString& code) {
    if (code.size() != kPhoneLength) return {};
    // Built from the C string, so the terminating null is not part of the table and cannot match
    // as an eleventh letter.
    const std::string_view letters(kPlayerCodeLetters);
    QString phone;
    for (QChar c : code) {
        // Lower case is accepted: "hxkm" reads as 0912. The range test comes before the cast to
        // char, since narrowing a non-ASCII character could turn it into one of the letters. A
        // single unknown character makes the whole result empty.
        const std::size_t digit = c.unicode() < 128 ? letters.find(static_cast<char>(c.toUpper().unicode()))
                                                    : std::string_view::npos;
        if (digit == std::string_view::npos) return {};
        phone += QChar('0' + static_cast<int>(digit));
    }
    return phone;
}

}  // namespace hokm::client
