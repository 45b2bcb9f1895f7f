// The whole app, offscreen on the manual clock: the table screen in the
// language the start-up picks or the user chose, switching as the language
// changes, and a start with broken language tables.
#include <gtest/gtest.h>

#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <optional>

#include "LocalizationFixture.h"
#include "client/platform/FrameDriver.h"
#include "client/account/DailyRewardBTN.h"
#include "client/account/LuckyWheel.h"
#include "client/account/PhoneVerify.h"
#include "client/account/ProfileSelectCard.h"
#include "client/account/ProflePanel.h"
#include "client/account/ReferralEnter.h"
#include "client/account/ReferralShare.h"
#include "client/localization/TextLocalizer.h"
#include "client/shell/Init.h"
#include "client/shell/Menu.h"
#include "client/shell/MenuFooter.h"
#include "client/shell/MenuScreens.h"
#include "client/shell/AppBootstrap.h"
#include "client/shell/SceneLoader.h"
#include "client/table/PlayerHud.h"
#include "client/table/PlayerPanels.h"
#include "client/table/UIManager.h"

namespace hokm::client::testing {
namespace {

// Straight into an offline game.
AppOptions Offscreen() {
    // With the manual clock, game time moves on only when a test calls Advance(), so each test
    // decides how far the game and its animations get.
    AppOptions options;
    options.offline = true;
    options.manualClock = true;
    options.sound = false;
    return options;
}

// Looks items up again at each call, so one object serves across scene changes. Pointers it has
// returned belong to the scene they came from and must not be used after the next LoadScene(). It
// does not own the window, so the app has to outlive it.
class Screen {
public:
    explicit Screen(AppBootstrap& app) : window_(app.window()) {}

    // An item of the scene on show (the one left may still wait for its deletion).
    QQuickItem* Find(const char* name) const {
        auto* loader = window_->findChild<QQuickItem*>("sceneLoader");
        auto* scene = loader ? loader->property("item").value<QQuickItem*>() : nullptr;
        // findChild() searches below an object and leaves out the object itself, so the scene's
        // root is compared first.
        if (scene && scene->objectName() == QLatin1String(name)) return scene;
        return scene ? scene->findChild<QQuickItem*>(name) : nullptr;
    }
    QString Label(const char* frame) const {
        QQuickItem* item = Find(frame);
        QQuickItem* label = item ? item->findChild<QQuickItem*>("label") : nullptr;
        // A missing label gets a text of its own, so it cannot pass for a label that is there but
        // empty.
        return label ? label->property("text").toString() : "(no label)";
    }
    bool Mirrored() const {
        QQuickItem* root = window_->findChild<QQuickItem*>("sceneRoot");
        // LayoutMirroring is an attached property, which a plain property() call does not reach.
        // The root's context supplies the imports by which the name is resolved.
        return QQmlProperty(root, "LayoutMirroring.enabled", qmlContext(root)).read().toBool();
    }
    UIManager* ui() const {
        QQuickItem* table = Find("gameOnline");
        // Null while a scene other than the table is on show.
        return table ? table->property("uiManager").value<UIManager*>() : nullptr;
    }

private:
    QQuickWindow* window_;
};

TEST(LocalizedAppTest, TheTableScreenReadsInTheLanguageOfTheStartAndFollowsAChange) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        int language;
        const char* us;
        const char* them;
        const char* you;
    } cases[] = {
        {"a first start", std::nullopt, 1, "شما", "حریف", "شما"},
        {"English chosen before", 0, 0, "Us", "Them", "You"},
        {"Persian chosen before", 1, 1, "شما", "حریف", "شما"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto prefs = std::make_unique<MemoryPrefs>();
        // Stored before the app is built, as start-up reads it to choose the language.
        if (c.stored) prefs->SetInt(LocalizationManager::kLanguageKey, *c.stored);
        AppBootstrap app(Offscreen(), std::move(prefs));
        QStringList problems;
        ASSERT_TRUE(app.Start(&problems)) << problems.join("\n").toStdString();
        // The stored value shows the choice start-up made, on a first start as well.
        EXPECT_EQ(app.services().prefs().GetInt(LocalizationManager::kLanguageKey, -1), c.language);

        app.services().frameDriver().Advance(0.5);  // the offline game has begun
        Screen screen(app);
        EXPECT_EQ(screen.Label("team1TotalScore"), c.us);
        EXPECT_EQ(screen.Label("team2TotalScore"), c.them);
        EXPECT_EQ(screen.Mirrored(), c.language == 1);
        ASSERT_NE(screen.ui(), nullptr);
        EXPECT_EQ(screen.ui()->players()->hud(0).nameTxt(), c.you);

        // Swaps the two languages: 1 - 0 is 1 and 1 - 1 is 0.
        const int other = 1 - c.language;
        LocalizationManager::ChangeLanguage(other);
        // No time passes between the change and this check, so the labels and the mirroring have
        // to follow at once.
        EXPECT_EQ(screen.Label("team1TotalScore"), other == 1 ? "شما" : "Us");
        EXPECT_EQ(screen.Mirrored(), other == 1);
    }
}

// The text an element shows: its own, or the first one inside it (a button's label).
QString ShownText(QQuickItem* item) {
    // A missing item gives an empty text, so a wrong name shows up as a failed comparison.
    if (!item) return {};
    const QString own = item->property("text").toString();
    if (!own.isEmpty()) return own;
    // Depth first in the order of the children; the first text that is not empty wins, so a
    // button's icon without a text is passed over.
    for (QQuickItem* child : item->childItems()) {
        if (QString inner = ShownText(child); !inner.isEmpty()) return inner;
    }
    return {};
}

// An item under `root` in the visual tree (a Repeater's items are not its QObject children).
QQuickItem* VisualChild(QQuickItem* root, const QString& name) {
    // A null root is handed back as it is, so the result of a failed search can be passed in
    // directly.
    if (!root || root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = VisualChild(child, name)) return found;
    }
    return nullptr;
}

// The app started offline with English chosen, on its menu.
std::unique_ptr<AppBootstrap> MenuInEnglish() {
    auto prefs = std::make_unique<MemoryPrefs>();
    // Without a stored choice the start-up would pick Persian.
    prefs->SetInt(LocalizationManager::kLanguageKey, 0);
    auto app = std::make_unique<AppBootstrap>(Offscreen(), std::move(prefs));
    QStringList problems;
    if (!app->Start(&problems)) {
        // The fatal assertions of gtest need a function that returns void. This one reports the
        // problem and returns null instead, which callers have to check.
        ADD_FAILURE() << problems.join("\n").toStdString();
        return nullptr;
    }
    // An offline start goes to the table, so the menu is loaded afterwards.
    app->scenes().LoadScene("Menu");
    app->services().frameDriver().Advance(0.5);
    return app;
}

TEST(LocalizedAppTest, TheMenuReadsInTheChosenLanguageAndTheSettingsAndSideMenuSwitchIt) {
    const std::unique_ptr<AppBootstrap> started = MenuInEnglish();
    ASSERT_NE(started, nullptr);
    AppBootstrap& app = *started;
    Screen screen(app);
    // Searches the current scene at each use, which matters here because the test moves between
    // the menu and the table.
    auto item = [&](const char* name) { return screen.Find(name); };
    EXPECT_EQ(ShownText(item("offlineButton")), "Offline game");
    EXPECT_EQ(ShownText(item("nameTxt")), "You");
    EXPECT_EQ(ShownText(item("footerBtn2")), "Home");
    EXPECT_EQ(app.window()->title(), "Hokm");

    app.scenes().LoadScene("GameOnline");
    app.services().frameDriver().Advance(0.5);
    QQuickItem* language = item("languageButton");
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(ShownText(language), "فارسی");  // the language it switches to
    // Emits the button's signal directly, without a mouse event, so neither its place nor anything
    // drawn over it plays a part. The handler has run when the call returns.
    QMetaObject::invokeMethod(language, "clicked");
    EXPECT_EQ(app.services().prefs().GetInt(LocalizationManager::kLanguageKey, -1), 1);
    EXPECT_EQ(screen.Label("team1TotalScore"), "شما");
    EXPECT_EQ(ShownText(language), "English");
    EXPECT_EQ(app.window()->title(), "حکم");

    app.scenes().LoadScene("Menu");
    app.services().frameDriver().Advance(0.5);
    // The choice made at the table holds in a menu loaded later.
    EXPECT_EQ(ShownText(item("offlineButton")), "بازی آفلاین");
    EXPECT_TRUE(screen.Mirrored());

    // Fetched only now, since the earlier menu scene was replaced when the table was loaded.
    MenuScreens* screens = item("menuScreen") ? item("menuScreen")->findChild<MenuScreens*>() : nullptr;
    ASSERT_NE(screens, nullptr);
    // The offline run's notice goes first.
    Menu* menu = item("menuScreen")->findChild<Menu*>();
    ASSERT_NE(menu, nullptr);
    menu->ShowHideMessage(false);
    screens->settings()->Open();
    app.services().frameDriver().Advance(0.5);
    EXPECT_EQ(ShownText(item("settingsTitle")), "تنظیمات");
    // The choices carry the language's number in their names, 0 being English. They are searched
    // through the visual tree, because findChild() would not reach them.
    QQuickItem* english = VisualChild(item("languageRow"), "languageChoice0");
    ASSERT_NE(english, nullptr);
    QMetaObject::invokeMethod(english, "clicked");
    EXPECT_EQ(app.services().prefs().GetInt(LocalizationManager::kLanguageKey, -1), 0);
    EXPECT_EQ(ShownText(item("settingsTitle")), "Settings");
    // The menu behind the settings panel changes along with the panel's own title.
    EXPECT_EQ(ShownText(item("offlineButton")), "Offline game");
    EXPECT_FALSE(screen.Mirrored());
}

// Every footer page and account panel on show, once in each language: each
// label's key has a text there, and the pages read in that language.
TEST(LocalizedAppTest, EveryLabelOfTheMenuPagesAndAccountPanelsHasItsTextInBothLanguages) {
    const std::unique_ptr<AppBootstrap> started = MenuInEnglish();
    ASSERT_NE(started, nullptr);
    AppBootstrap& app = *started;
    Screen screen(app);
    QQuickItem* menuScreen = screen.Find("menuScreen");
    ASSERT_NE(menuScreen, nullptr);
    MenuScreens* screens = menuScreen->findChild<MenuScreens*>();
    Menu* menu = menuScreen->findChild<Menu*>();
    ASSERT_TRUE(screens && menu);
    menu->ShowHideMessage(false);
    // Visits each footer page and gives it time, so that whatever a page creates when first shown
    // exists before the labels are gathered.
    for (int page = 0; page < MenuFooter::kPageCount; ++page) {
        menu->footer()->OnClickFooterBtn(page);
        app.services().frameDriver().Advance(0.5);
    }
    // The panels are opened one over another and stay open, so a single search of the window below
    // covers them all.
    screens->dailyRewardBtn()->OnBTN_OpenPanel();
    screens->luckyWheel()->Open();
    screens->profile()->OnBTN_ChaneName();
    screens->profile()->OnBTN_OpenAvatars();
    screens->cardSelect()->Open();
    screens->phoneVerify()->Open();
    screens->referralShare()->Open();
    screens->referralShare()->OnBTN_ShareClicked();
    screens->referralEnter()->Open();
    app.services().frameDriver().Advance(0.5);

    // Persian comes last and is still the current language after the loop, which the card name
    // checked below relies on.
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        LocalizationManager::ChangeLanguage(language);
        int keyed = 0;
        for (TextLocalizer* localizer : app.window()->findChildren<TextLocalizer*>()) {
            // A localizer without a key has nothing to look up in the table, so it is not counted.
            if (localizer->key().isEmpty()) continue;
            ++keyed;
            EXPECT_FALSE(localizer->localizedValue().isEmpty()) << localizer->key().toStdString();
        }
        // Keeps the loop from passing on too little: if the pages or panels had not been created,
        // few localizers would be found and hardly a text checked.
        EXPECT_GT(keyed, 150);
    }
    // The profile page, opened in English, follows in what C++ writes.
    EXPECT_EQ(screens->profile()->cardName(), "کلاسیک");
    LocalizationManager::ChangeLanguage(0);
    EXPECT_EQ(screens->profile()->cardName(), "Classic");
}

TEST(LocalizedAppTest, StartsWithBrokenLanguageTablesAndSaysWhatIsWrong) {
    // Comes before the app, so it hears the complaints made while the tables load.
    LogRecorder log;
    QTemporaryDir dir;
    const QString settings = dir.filePath("Settings.json"), table = dir.filePath("Localization.csv");
    WriteFile(settings, kTestSettings);
    // No Persian column, and a line without its quotes.
    WriteFile(table, "\"key\",\"english\"\n\"table.us\",\"Us\"\ntable.them,Them\n");
    AppBootstrap app(Offscreen(), std::make_unique<MemoryPrefs>());
    // The broken files are put in place between building the app and starting it, so the first
    // scene already reads from them.
    app.services().localization().UseResources(settings, table);
    QStringList problems;
    ASSERT_TRUE(app.Start(&problems)) << problems.join("\n").toStdString();

    EXPECT_EQ(log.Mentioning({"Localization.csv line 3", "1 of 2 fields"}).size(), 1u);
    EXPECT_EQ(log.Mentioning({"Localization.csv", "no column for Persian", "shows the English texts"}).size(), 1u);
    Screen screen(app);
    // Persian, as a first start, falls back to the English text, read right to left.
    EXPECT_EQ(screen.Label("team1TotalScore"), QString(QChar(0x200F)) + "Us");
    // Empty and not "(no label)": the label is there, but its key has no text in the one column
    // the table has.
    EXPECT_EQ(screen.Label("team2TotalScore"), "");
    // The direction comes from the settings, which are intact and still make Persian the language,
    // so the layout is mirrored although the texts are English.
    EXPECT_TRUE(screen.Mirrored());
}

}  // namespace
}  // namespace hokm::client::testing
