// The text table reader: columns by language name, first key wins, short
// lines, the line clean-up, and what it reports about lines that misfit.
#include <gtest/gtest.h>

#include <optional>

#include "LocalizationFixture.h"
#include "client/localization/CSVLoader.h"

namespace hokm::client::testing {
namespace {

// One lookup in one small table. The text is optional because an absent key and a key with an
// empty text are different results.
struct ReadCase {
    const char* what;
    const char* table;
    const char* language;
    const char* key;
    std::optional<QString> text;  // none: the language has no text for the key
};

// The language name is searched in lower case while the header is taken as written, so "English"
// finds the field "english" but not "English". With the header "id", "text_english", "english_old"
// the search stops at field 1 and gives "New". Field 0 holds the keys and is left out of the
// search.
TEST(CSVLoaderTest, ReadsEachLanguagesColumnByItsName) {
    const char* basic = "\"key\",\"english\",\"persian\"\n\"k1\",\"Hello\",\"سلام\"\n";
    const ReadCase cases[] = {
        {"a line's english", basic, "English", "k1", "Hello"},
        {"the same line's persian", basic, "Persian", "k1", "سلام"},
        {"the header is a line too", basic, "Persian", "key", "persian"},
        {"a missing key", basic, "English", "k2", std::nullopt},
        {"the first line of a key wins", "\"key\",\"english\"\n\"k1\",\"First\"\n\"k1\",\"Second\"", "English", "k1",
         "First"},
        {"a short line gives no text beyond its end", "\"key\",\"english\",\"persian\"\n\"k1\",\"Only\"", "Persian", "k1",
         std::nullopt},
        {"a short line still gives its earlier columns", "\"key\",\"english\",\"persian\"\n\"k1\",\"Only\"", "English",
         "k1", "Only"},
        {"white space, a carriage return and the outer quotes go",
         "\"key\",\"english\"\r\n   \"k1\",\"Padded\"  \r\n", "English", "k1", "Padded"},
        {"commas inside a field stay", "\"key\",\"english\"\n\"k1\",\"One, two\"", "English", "k1", "One, two"},
        {"backslash-n stays for the text components", "\"key\",\"english\"\n\"k1\",\"a\\nb\"", "English", "k1",
         "a\\nb"},
        {"the column is the first header field holding the name", "\"id\",\"text_english\",\"english_old\"\n\"k1\",\"New\",\"Old\"",
         "English", "k1", "New"},
        {"the header is matched case-sensitively", "\"key\",\"English\"\n\"k1\",\"Hello\"", "English", "k1",
         std::nullopt},
        {"the key column is no language's", "\"english_key\",\"persian\"\n\"k1\",\"سلام\"", "English", "k1",
         std::nullopt},
    };
    // Takes in the warnings that the misfitting tables cause; this test does not look at them.
    LogRecorder quiet;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new loader for each case, so no text of an earlier table can answer for a later one.
        CSVLoader loader;
        loader.LoadText(QString::fromUtf8(c.table), "test");
        const QHash<QString, QString> texts = loader.GetLocalizedValues(c.language);
        const QString key = QString::fromUtf8(c.key);
        if (c.text) {
            // The key is asked for by contains(), as value() would give an empty string for a
            // missing key as well.
            ASSERT_TRUE(texts.contains(key));
            EXPECT_EQ(texts.value(key), *c.text);
        } else {
            EXPECT_FALSE(texts.contains(key));
        }
    }
}

TEST(CSVLoaderTest, NamesEveryLineThatMisfitsTheHeaderAndStillReadsIt) {
    LogRecorder log;
    CSVLoader loader;
    loader.LoadText(QString::fromUtf8("\"key\",\"english\",\"persian\"\n"
                                      "\"ok\",\"Fine\",\"خوب\"\n"
                                      "\"short\",\"Only english\"\n"
                                      "\"long\",\"A\",\"ب\",\"extra\"\n"
                                      "\n"
                                      "\"\",\"No key\",\"بدون کلید\"\n"  // its outer quotes eat the empty key
                                      "k5,Unquoted,بی‌نقل\n"
                                      "\"ok\",\"Again\",\"دوباره\"\n"),
                    "table.csv");
    // An exact count, so that a second warning for the same line or one for a good line fails too.
    ASSERT_EQ(log.lines.size(), 5u);
    for (const auto& line : log.lines) EXPECT_EQ(line.level, LogLevel::Warning) << line.text;
    EXPECT_EQ(log.Mentioning({"table.csv line 3", "\"short\"", "2 of 3 fields", "no persian text"}).size(), 1u);
    EXPECT_EQ(log.Mentioning({"line 4", "\"long\"", "4 fields where the header has 3"}).size(), 1u);
    // Without its leading quotes the line starts with a comma, and just one quote-comma-quote is
    // left to split at: two fields, the first being the comma, a quote and "No key".
    EXPECT_EQ(log.Mentioning({"line 6", "2 of 3 fields"}).size(), 1u);
    // Fields are split at quote-comma-quote, so a line with bare commas is a single field.
    EXPECT_EQ(log.Mentioning({"line 7", "1 of 3 fields", "quote-comma-quote"}).size(), 1u);
    EXPECT_EQ(log.Mentioning({"line 8", "repeats the key \"ok\" of line 2"}).size(), 1u);
    EXPECT_TRUE(log.Mentioning({"line 5"}).empty()) << "a blank line is no problem";

    const QHash<QString, QString> english = loader.GetLocalizedValues("English");
    EXPECT_EQ(english.value("ok"), "Fine");
    EXPECT_EQ(english.value("short"), "Only english");
    // The fourth field of the long line is surplus; the columns the header names are read as
    // usual.
    EXPECT_EQ(english.value("long"), "A");
}

TEST(CSVLoaderTest, AHeaderWithoutLanguagesAndAnUnreadableTableAreErrors) {
    LogRecorder log;
    CSVLoader headerOnly;
    headerOnly.LoadText("key,english,persian\n", "flat.csv");
    // Without quotes the whole header is one field. It contains "english", but it is field 0, the
    // key column, so no language is found.
    EXPECT_EQ(headerOnly.ColumnOf("English"), -1);
    ASSERT_EQ(log.Mentioning({"flat.csv", "names no language column"}).size(), 1u);

    CSVLoader missing;
    // A failed load returns false and leaves the loader empty but usable: asking it for a language
    // gives an empty table.
    EXPECT_FALSE(missing.LoadCSV("/nonexistent/Localization.csv"));
    EXPECT_TRUE(missing.empty());
    EXPECT_TRUE(missing.GetLocalizedValues("English").isEmpty());
    const auto errors = log.Mentioning({"/nonexistent/Localization.csv", "cannot be read"});
    ASSERT_EQ(errors.size(), 1u);
    // The assertion above makes sure there is a last line to look at.
    EXPECT_EQ(log.lines.back().level, LogLevel::Error);
}

}  // namespace
}  // namespace hokm::client::testing
