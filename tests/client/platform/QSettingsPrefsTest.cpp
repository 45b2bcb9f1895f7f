/*
 * Checks a settings store by writing through one QSettingsPrefs, dropping it, and reading through
 * a second one opened on the same two paths. One file holds the values and the other the install's
 * key; the fixture places both in a temporary folder of its own. Protected integers are also
 * changed from outside with plain QSettings, to show that a value whose tag no longer fits reads
 * as absent.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "client/platform/QSettingsPrefs.h"

namespace hokm::client {
namespace {

class QSettingsPrefsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString store() const { return dir.filePath("prefs.ini"); }
    QString installKey() const { return dir.filePath("install.ini"); }
    // Destroying the local QSettings at the end of the call flushes the change, so a store opened
    // afterwards sees the edited value.
    void EditByHand(const QString& key, const QString& value) {
        QSettings file(store(), QSettings::IniFormat);
        file.setValue(key, value);
    }
};

TEST_F(QSettingsPrefsTest, ValuesSurviveAReopen) {
    {
        QSettingsPrefs prefs(store(), installKey());
        prefs.SetInt("MuteMusic", 1);
        prefs.SetString("ch_user/with\\slashes", "channel-7");
        prefs.SetProtectedInt("SelectedCard", 3);
    }
    QSettingsPrefs reopened(store(), installKey());
    EXPECT_EQ(reopened.GetInt("MuteMusic"), 1);
    EXPECT_EQ(reopened.GetString("ch_user/with\\slashes", ""), "channel-7");
    EXPECT_FALSE(reopened.HasKey("ch_user"));  // a slash is no group separator
    EXPECT_EQ(reopened.GetProtectedInt("SelectedCard", -1), 3);
}

TEST_F(QSettingsPrefsTest, TextComesBackExactlyAsStored) {
    // Each text is one that an INI round trip could alter: QSettings may read a bare comma as a
    // list and a leading @ as a typed value, outer spaces and a line break need quoting, and an
    // empty text must stay distinct from a missing key.
    const std::string values[] = {"a, b", "  spaced  ", "@Variant(x)", "سلام دوست", "line\nbreak", "", "1|2|3||x"};
    {
        QSettingsPrefs prefs(store(), installKey());
        for (std::size_t i = 0; i < std::size(values); ++i) prefs.SetString("k" + std::to_string(i), values[i]);
    }
    QSettingsPrefs reopened(store(), installKey());
    for (std::size_t i = 0; i < std::size(values); ++i) {
        auto read = reopened.GetString("k" + std::to_string(i));
        ASSERT_TRUE(read.has_value()) << values[i];
        EXPECT_EQ(*read, values[i]);
    }
}

TEST_F(QSettingsPrefsTest, AHandEditedProtectedValueReadsAsAbsent) {
    {
        QSettingsPrefs prefs(store(), installKey());
        prefs.SetProtectedInt("SelectedCard", 2);
    }
    QString stored = QSettings(store(), QSettings::IniFormat).value("SelectedCard").toString();
    // A protected value is stored as the number, a dot and a tag. For 2, mid(1) keeps the dot and
    // the tag, so the first edit joins a 4 to the tag made for 2.
    ASSERT_TRUE(stored.startsWith("2."));
    struct Edit { const char* what; QString value; };
    for (const Edit& edit : {Edit{"value changed, tag kept", "4" + stored.mid(1)},
                             Edit{"plain number", QString("4")},
                             Edit{"tag cut", stored.left(stored.size() - 1)}}) {
        EditByHand("SelectedCard", edit.value);
        QSettingsPrefs prefs(store(), installKey());
        EXPECT_FALSE(prefs.HasProtectedInt("SelectedCard")) << edit.what;
        EXPECT_EQ(prefs.GetProtectedInt("SelectedCard", 0), 0) << edit.what;
    }
}

TEST_F(QSettingsPrefsTest, TheProtectionKeyBelongsToTheInstall) {
    {
        QSettingsPrefs prefs(store(), installKey());
        prefs.SetProtectedInt("FriendsCount", 12);
        prefs.DeleteAll();  // account deletion keeps the install's key
        EXPECT_FALSE(prefs.HasKey("FriendsCount"));
        prefs.SetProtectedInt("FriendsCount", 12);
    }
    EXPECT_EQ(QSettingsPrefs(store(), installKey()).GetProtectedInt("FriendsCount"), 12);

    // The same file under another install's key: protected values do not carry over.
    QTemporaryDir other;
    QSettingsPrefs elsewhere(store(), other.filePath("install.ini"));
    EXPECT_FALSE(elsewhere.HasProtectedInt("FriendsCount"));
    // This also fails if neither file holds a key, since both would then read as empty strings.
    EXPECT_NE(QSettings(installKey(), QSettings::IniFormat).value("ProtectionKey").toString(),
              QSettings(other.filePath("install.ini"), QSettings::IniFormat).value("ProtectionKey").toString());
}

}  // namespace
}  // namespace hokm::client
