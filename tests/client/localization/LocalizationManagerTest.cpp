// The localization service: texts by language, the stored current language,
// the start-up's choice, and how it copes with broken resources; and the
// bundled resources themselves.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <optional>

#include "LocalizationFixture.h"
#include "client/localization/CSVLoader.h"
#include "client/localization/LocalizationSettings.h"

namespace hokm::client::testing {
namespace {

using LocalizationManagerTest = LocalizationFixture;

// Language numbers are places in the settings' list: 0 is English, 1 Persian. An unknown key and a
// number outside the list both give an empty text and log nothing.
TEST_F(LocalizationManagerTest, GivesAKeysTextInEachLanguage) {
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("greeting", 0), "Hello");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("greeting", 1), "سلام");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("greeting"), "Hello");  // nothing stored: language 0
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("absent", 1), "");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("greeting", 2), "");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("greeting", -1), "");
    // The message is built only on a failure, when there is a first line to show.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
}

TEST_F(LocalizationManagerTest, TheCurrentLanguageIsTheStoredOneReadOnce) {
    // Works because the fixture's set-up has not asked for the current language yet; the first
    // question reads the stored value.
    app.prefs().SetInt(LocalizationManager::kLanguageKey, 1);
    EXPECT_EQ(LocalizationManager::CurrentLanguageIndex(), 1);
    EXPECT_EQ(LocalizationManager::CurrentLangDirection(), TextDirection::RTL);
    EXPECT_EQ(LocalizationManager::GetLocalizedName(), "فارسی");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("greeting"), "سلام");
    app.prefs().SetInt(LocalizationManager::kLanguageKey, 0);  // behind the service's back
    // Still Persian: the value is kept after the first read, so a change has to go through
    // ChangeLanguage().
    EXPECT_EQ(LocalizationManager::CurrentLanguageIndex(), 1);
}

TEST_F(LocalizationManagerTest, ChangeLanguageStoresAChangeAndTellsAtOnce) {
    QSignalSpy changed(&app.localization(), &LocalizationManager::languageChanged);
    // Language 0 is current already, as nothing is stored. Choosing it again neither writes the
    // setting nor sends the signal.
    LocalizationManager::ChangeLanguage(0);
    EXPECT_FALSE(app.prefs().HasKey(LocalizationManager::kLanguageKey));
    EXPECT_EQ(changed.count(), 0);

    LocalizationManager::ChangeLanguage(1);
    // The default of -1 is no language's number, so it cannot be mistaken for a stored choice.
    EXPECT_EQ(app.prefs().GetInt(LocalizationManager::kLanguageKey, -1), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(app.localization().rightToLeft());

    LocalizationManager::ChangeLanguage(2);  // not configured
    // A number outside the list is refused: the language stays, no signal is sent and the log says
    // why.
    EXPECT_EQ(LocalizationManager::CurrentLanguageIndex(), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(log.Mentioning({"no language 2", "2 configured"}).size(), 1u);
}

// Each case needs services that have not read their setting yet, so the fixture is not used and
// the bundled languages apply. The argument 1 is what start-up falls back to. A stored 7 is
// outside the two languages and counts as no choice, so it too ends as 1.
TEST(LocalizationStartTest, StartUpSelectsPersianOnlyWhenNoChoiceIsStored) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        int current;
    } cases[] = {
        {"a first start", std::nullopt, 1},
        {"English chosen before", 0, 0},
        {"Persian chosen before", 1, 1},
        {"a stored language the settings lack", 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogRecorder log;
        AppServices services(std::make_unique<MemoryPrefs>());
        // Has to be stored before the start language is chosen, since the first read is kept.
        if (c.stored) services.prefs().SetInt(LocalizationManager::kLanguageKey, *c.stored);
        LocalizationManager::ChangeStartLanguage(1);
        EXPECT_EQ(LocalizationManager::CurrentLanguageIndex(), c.current);
        // The outcome is stored even when start-up made the choice, so a first start leaves 1
        // behind and the 7 is overwritten.
        EXPECT_EQ(services.prefs().GetInt(LocalizationManager::kLanguageKey, -1), c.current);
    }
}

TEST_F(LocalizationManagerTest, ALanguageWithoutAColumnIsLoggedAndShowsTheFirstLanguage) {
    // The header has no field for Persian, while the settings still list it, so number 1 remains
    // valid and borrows the column of language 0.
    UseResources(kTestSettings, "\"key\",\"english\"\n\"greeting\",\"Hello\"\n");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("greeting", 1), "Hello");
    const auto errors = log.Mentioning({"no column for Persian", "\"persian\"", "shows the English texts"});
    ASSERT_EQ(errors.size(), 1u);
}

TEST_F(LocalizationManagerTest, UnreadableSettingsLeaveNoLanguagesAndBreakNothing) {
    // The JSON breaks off inside the list, so nothing of it is used.
    UseResources("{\"Languages\": [", kTestTable);
    EXPECT_EQ(LocalizationManager::LanguageCount(), 0);
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("greeting"), "");
    // Language() returns a pointer that is null when there is no such language; callers have to
    // check it.
    EXPECT_EQ(LocalizationManager::Language(0), nullptr);
    EXPECT_EQ(LocalizationManager::CurrentLangDirection(), TextDirection::LTR);
    LocalizationManager::ChangeStartLanguage(1);
    // Asking for 1 with no languages at hand leaves the index at 0, and the direction above falls
    // back to left to right.
    EXPECT_EQ(LocalizationManager::CurrentLanguageIndex(), 0);
    EXPECT_FALSE(log.Mentioning({"Settings.json", "is not a JSON object"}).empty());
}

TEST(LocalizationSettingsTest, EachLanguageDrawsEachOutlineWithItsOwnMaterialOrTheStyle) {
    // A material is looked up as "Outlines/", the language, the outline and "Outline". Persian
    // with "Dark" finds the red one in the settings; for English there is no such entry, so the
    // style's own colour is used.
    LocalizationSettings settings = LocalizationSettings::FromJson(kTestSettings, "test");
    ASSERT_EQ(settings.Languages().size(), 2);
    const LanguageProperties& english = settings.Languages().at(0);
    const LanguageProperties& persian = settings.Languages().at(1);
    EXPECT_EQ(english.Direction, TextDirection::LTR);
    EXPECT_EQ(persian.Direction, TextDirection::RTL);
    EXPECT_EQ(english.FontAsset.families(), QStringList({"Noto Sans", "Noto Sans Arabic"}));
    // The first family in the list is the main font and the rest follow as fallbacks, so the two
    // languages list the same fonts in opposite order.
    EXPECT_EQ(persian.FontAsset.family(), "Noto Sans Arabic");

    ASSERT_EQ(persian.OutlineMaterials.size(), 2);
    EXPECT_EQ(persian.OutlineMaterials.at(1).Name, "Outlines/Persian Dark Outline");
    EXPECT_EQ(persian.OutlineMaterials.at(1).Color, QColor("#ff0000"));  // its own material
    EXPECT_EQ(english.OutlineMaterials.at(1).Color, QColor("#80000000"));  // none: the style's
    // "Plain" has no thickness and a fully transparent colour, so it counts as no outline.
    EXPECT_FALSE(english.OutlineMaterials.at(0).Outlined());

    // New outlines replace the old ones in every language: Persian goes from two materials to one.
    // "Glow" has no entry of its own in the settings, so it takes the style's white under the name
    // built from the pattern.
    settings.SetOutlines({{"Glow", QColor("#ffffff"), 2}});
    ASSERT_EQ(settings.Languages().at(1).OutlineMaterials.size(), 1);
    EXPECT_EQ(settings.Languages().at(1).OutlineMaterials.at(0).Name, "Outlines/Persian Glow Outline");
    EXPECT_EQ(settings.Languages().at(1).OutlineMaterials.at(0).Color, QColor("#ffffff"));
}

TEST(BundledLocalizationTest, LoadsWithoutAWordAndHasEveryTextInBothLanguages) {
    // Made before the services, so that warnings from loading the bundled files are caught too.
    LogRecorder log;
    AppServices services(std::make_unique<MemoryPrefs>());
    ASSERT_EQ(LocalizationManager::LanguageCount(), 2);
    const LanguageProperties& english = *LocalizationManager::Language(0);
    const LanguageProperties& persian = *LocalizationManager::Language(1);
    EXPECT_EQ(english.Name, "English");
    EXPECT_EQ(english.Direction, TextDirection::LTR);
    EXPECT_EQ(english.FontAsset.family(), "Noto Sans");
    EXPECT_EQ(persian.Name, "Persian");
    EXPECT_EQ(persian.Direction, TextDirection::RTL);
    EXPECT_EQ(persian.FontAsset.family(), "Noto Sans Arabic");
    EXPECT_EQ(persian.OutlineMaterials.size(), english.OutlineMaterials.size());

    QFile table(CSVLoader::kResourcePath);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    // Empty parts are skipped, so the line break at the end of the file does not count as a row.
    // The size is asserted to exceed 1, or the loop over the rows after the header could pass with
    // nothing checked.
    const QStringList lines = QString::fromUtf8(table.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 1);
    for (const QString& line : lines.mid(1)) {
        // Uses the loader's own splitting, so the key is cut out just as it was when the table was
        // loaded.
        const QString key = CSVLoader::SeparateFields(line).first();
        EXPECT_FALSE(LocalizationManager::GetLocalizedValue(key, 0).isEmpty()) << key.toStdString();
        EXPECT_FALSE(LocalizationManager::GetLocalizedValue(key, 1).isEmpty()) << key.toStdString();
    }
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("table.us", 1), "شما");
    // Also covers the form of the bundled table: a row with the wrong number of fields or a
    // repeated key would have left a warning.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
}

}  // namespace
}  // namespace hokm::client::testing
