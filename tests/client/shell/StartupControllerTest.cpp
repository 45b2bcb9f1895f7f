// Init as the start-up controller: the loading bar, the stake table, the
// update panels' buttons, the duration text, the player code and what the
// screens read through QML.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <stdexcept>

#include "client/platform/AnalyticsService.h"
#include "client/platform/AppServices.h"
#include "client/platform/AudioPlayer.h"
#include "client/platform/FrameDriver.h"
#include "client/shell/Init.h"
#include "platform/MemoryPrefs.h"

// Registers the types of the Hokm QML module. The build generates the function at global scope, so
// the declaration has to stand outside the namespaces to link.
void qml_register_types_Hokm();

namespace hokm::client {
namespace {

using namespace std::chrono_literals;

// All three kinds of call go into one list, so a test can check their order as well as their
// content.
struct RecordingAnalytics : AnalyticsService {
    std::vector<std::string> events;
    void Initialize() override { events.push_back("init"); }
    void SetCustomDimension01(const std::string& value) override { events.push_back("dimension " + value); }
    void NewDesignEvent(const std::string& name) override { events.push_back(name); }
};

TEST(StartupControllerTest, TheLoadingBarTweensToItsValueInHalfASecond) {
    // Init is not handed these services, yet their frame driver moves its bar. They are declared
    // first and so outlive it.
    AppServices services(std::make_unique<MemoryPrefs>());
    Init init(Init::Setup{});
    EXPECT_EQ(init.loadingTxt(), "0%");
    EXPECT_EQ(init.loadingValue(), 0);
    init.SetLoadingBar(40);
    EXPECT_EQ(init.loadingTxt(), "40%");
    // Half of the 0.5 s tween gives half of 0.4, that is 0.2, within a small tolerance. The text
    // already reads 40% because it does not wait for the bar.
    services.frameDriver().Advance(0.25);
    EXPECT_NEAR(init.loadingValue(), 0.2, 0.02);
    services.frameDriver().Advance(0.3);
    EXPECT_DOUBLE_EQ(init.loadingValue(), 0.4);
    // The tween to 60 is replaced before it has moved. If it went on running beside the new one,
    // the bar could end at 0.6 instead of 12.5 / 100 = 0.125.
    init.SetLoadingBar(60);
    init.SetLoadingBar(12.5);  // a new value starts from where the bar is
    EXPECT_EQ(init.loadingTxt(), "12.5%");
    services.frameDriver().Advance(0.6);
    EXPECT_DOUBLE_EQ(init.loadingValue(), 0.125);
}

TEST(StartupControllerTest, TheStakeTableTakesOneRowPerGroup) {
    Init init(Init::Setup{});
    // A bar separates the rows and a dash the seven numbers of a row. Two rows are given, so the
    // third keeps its default.
    init.SetTableConfigs("9-8-7-6-5-4-3|1-2-3-4-5-6-7");
    EXPECT_EQ(init.tableConfigs()[0], (TableConfigs{9, 8, 7, 6, 5, 4, 3}));
    EXPECT_EQ(init.tableConfigs()[1], (TableConfigs{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(init.tableConfigs()[2], Init::kDefaultTableConfigs[2]);
    const auto before = init.tableConfigs();
    // Refused are empty text, a short row, an empty last row, a signed number, a letter and a
    // fifth row. Several begin with a valid row that differs from the current first one, so a
    // table taken over halfway would be noticed.
    for (const char* bad : {"", "1-2-3-4-5-6", "1-2-3-4-5-6-7|", "1-2-3-4-5-6-+7", "1-2-3-4-5-6-7|1-2-3-4-5-6-a",
                            "1-2-3-4-5-6-7|1-2-3-4-5-6-7|1-2-3-4-5-6-7|1-2-3-4-5-6-7|1-2-3-4-5-6-7"}) {
        EXPECT_THROW(init.SetTableConfigs(bad), std::invalid_argument) << bad;
        EXPECT_EQ(init.tableConfigs(), before) << bad;
    }
}

TEST(StartupControllerTest, TheUpdateButtonOpensTheMarketsStorePage) {
    struct Case {
        Init::MARKET market;
        QString page;
        QStringList opened;
    };
    // A page opens only for Bazaar and Myket, and only when it is a web address: the Google
    // market, an empty page and a javascript address all open nothing.
    const Case cases[] = {
        {Init::Bazaar, "https://store.example/bazaar", {"https://store.example/bazaar"}},
        {Init::Myket, "https://store.example/myket", {"https://store.example/myket"}},
        {Init::Google, "https://store.example/google", {}},
        {Init::Bazaar, "", {}},
        {Init::Myket, "javascript:alert(1)", {}},
    };
    for (const Case& c : cases) {
        QStringList opened;
        RecordingAnalytics analytics;
        Init::Setup setup;
        setup.market = c.market;
        setup.bazaarPage = setup.myketPage = c.page;
        setup.analytics = &analytics;
        setup.openUrl = [&](const QUrl& url) { opened << url.toString(); };
        Init init(setup);
        init.ShowForceUpdate();
        EXPECT_TRUE(init.forceUpdatePanelVisible());
        init.OnBTN_QuitInForceUpdate();
        EXPECT_EQ(opened, c.opened) << c.page.toStdString();
        // Comparing the whole list also proves that neither showing the panel nor pressing its
        // button reports an event of its own.
        EXPECT_EQ(analytics.events,
                  (std::vector<std::string>{"init", "dimension " + Init::MarketName(c.market).toStdString()}));
    }
}

TEST(StartupControllerTest, TheDurationTextHasAPiecePerComponent) {
    const std::string day = "روز ", hour = "ساعت ", minute = "دقیقه ", second = "ثانیه ";
    struct Case {
        std::chrono::milliseconds span;
        bool withSecond;
        std::string text;
    };
    // A zero hour, minute or second becomes a single space, while a zero day adds nothing: 59 s
    // without seconds is two spaces, and 0 s with them is three. Parts too small to show are cut
    // off, not rounded, so 999 ms vanish. 25 h splits into one day and one hour.
    const Case cases[] = {
        {48h + 5min + 7s, false, "2" + day + " " + "5" + minute},
        {48h + 5min + 7s, true, "2" + day + " " + "5" + minute + "7" + second},
        {59s, false, "  "},
        {0s, true, "   "},
        {1h + 2min + 3s + 999ms, true, "1" + hour + "2" + minute + "3" + second},
        {25h, true, "1" + day + "1" + hour + "  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Init::timeSpanToStringWithDay(c.span, c.withSecond).toStdString(), c.text) << c.span.count();
}

TEST(StartupControllerTest, ThePlayerCodeMapsEachDigitToALetterAndBack) {
    EXPECT_EQ(std::string(Init::kPlayerCodeLetters).size(), 10u);
    const QString code = Init::PhoneToString("09123456780");
    EXPECT_EQ(code.size(), 11);
    // isUpper alone would also accept capitals of other alphabets, hence the extra ASCII limit.
    for (QChar c : code) EXPECT_TRUE(c.isUpper() && c.unicode() < 128) << code.toStdString();
    EXPECT_NE(code, Init::PhoneToString("09123456781"));
    EXPECT_EQ(Init::StringToPhone(code), "09123456780");
    EXPECT_EQ(Init::StringToPhone(code.toLower()), "09123456780") << "typed in lower case";
    // Each text breaks one rule: empty, ten letters, twelve letters, a letter outside the code's
    // ten, and a Persian digit. The answer is an empty string, not a partly decoded number.
    for (const QString& bad : {QString(), code.left(10), code + "H", QString(code).replace(0, 1, "O"),
                               QString(code).replace(3, 1, "۱")})
        EXPECT_TRUE(Init::StringToPhone(bad).isEmpty()) << bad.toStdString();
}

TEST(StartupControllerTest, TheScreensReadTheControllerFromQml) {
    // Has to come before the component is loaded, or its import of Hokm could not be resolved.
    qml_register_types_Hokm();
    Init::Setup setup;
    Init init(setup);
    init.SetTableConfigs("3-100-180-10-20-1-5|5-500-900-20-40-2-10");
    init.SetMyCards({"0", "3"});
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The bindings are evaluated while the object is created, so the table and the cards are set
    // beforehand. The expected fee of 500 is the second number of the second row, and the four
    // rows are the two given here plus two defaults.
    component.setData(R"(import QtQml
import Hokm
QtObject {
    property int fee: Init.tableConfigs[1].enterance
    property int rows: Init.tableConfigs.length
    property int cards: Init.myCards.length
    property string text: Init.loadingTxt
    property int level: Init.levelByXp(150).level
    property int nextXp: Init.levelByXp(150).nextThreshold
    property bool maintenance: Init.startupResult === Init.ServerMaintenance
    property string code: Init.playerCode("09120000000")
})",
                      QUrl());
    // create() hands the object to the caller and returns null when the QML does not compile, so
    // the check below stops the test before it is used. Being declared after the engine, the
    // object is destroyed first.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("fee").toInt(), 500);
    EXPECT_EQ(object->property("rows").toInt(), 4);
    EXPECT_EQ(object->property("cards").toInt(), 2);
    EXPECT_EQ(object->property("text").toString(), "0%");
    // 150 experience points fall in level 2, and the next level begins at 220.
    EXPECT_EQ(object->property("level").toInt(), 2);
    EXPECT_EQ(object->property("nextXp").toInt(), 220);
    EXPECT_FALSE(object->property("maintenance").toBool());
    EXPECT_EQ(object->property("code").toString().size(), 11);
}

}  // namespace
}  // namespace hokm::client
