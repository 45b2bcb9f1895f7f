/*
 * Gives localization tests a private set of services whose texts, settings and log they control.
 * The fixture's constructor registers the QML types, then writes the small settings and table to
 * its folder and points the service at them. A test may call UseResources() again with other
 * contents, build QML with Make() and look inside it with Find(). Whatever is logged meanwhile
 * collects in the recorder, which also works alone in tests that build their own services.
 */
#pragma once
// The localization service of a test's own AppServices, reading a small
// English and Persian table and settings from a temporary folder, with the
// log recorded, the effects channel recorded and a QML engine for localizers.

#include <gtest/gtest.h>

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "client/localization/LocalizationManager.h"
#include "client/platform/AppServices.h"
#include "platform/Log.h"
#include "platform/MemoryPrefs.h"
#include "tests/client/shell/RecordingPlayer.h"

// Defined by the code Qt's build generates for the Hokm QML module. It is a global function, so
// the declaration has to stay outside the namespaces.
void qml_register_types_Hokm();

namespace hokm::client::testing {

// Collects log lines for as long as it lives. The sink keeps this object's address, so it can be
// neither copied nor assigned, and the destructor resets the log while lines still exists.
class LogRecorder {
public:
    LogRecorder() {
        // The text arrives as a view, so it is copied into a string that outlasts the call.
        Log::SetSink([this](LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
    }
    ~LogRecorder() { Log::Reset(); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // The lines holding every one of the texts.
    std::vector<std::string> Mentioning(std::initializer_list<std::string> texts) const {
        std::vector<std::string> found;
        for (const Line& line : lines) {
            bool all = true;
            // All texts must be in the same line, in any order; with no texts given, every line
            // matches.
            for (const std::string& text : texts) all = all && line.text.find(text) != std::string::npos;
            if (all) found.push_back(line.text);
        }
        return found;
    }

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
};

// English (left to right, Noto Sans) and Persian (right to left, Noto Sans
// Arabic); outline 1 "Dark", which Persian draws with its own red material.
inline constexpr char kTestSettings[] = R"({
  "Languages": [
    {"Name": "English", "LocalizedName": "English", "Direction": "LTR", "FontAsset": ["Noto Sans", "Noto Sans Arabic"]},
    {"Name": "Persian", "LocalizedName": "فارسی", "Direction": "RTL", "FontAsset": ["Noto Sans Arabic", "Noto Sans"]}
  ],
  "Outlines": [
    {"Name": "Plain", "Color": "#00000000", "Thickness": 0},
    {"Name": "Dark", "Color": "#80000000", "Thickness": 1}
  ],
  "Materials": {"Outlines/Persian Dark Outline": {"Color": "#ff0000", "Thickness": 2}}
})";

// The doubled backslash puts a backslash and an n into the file; a real line break would cut the
// row in two.
inline constexpr char kTestTable[] =
    "\"key\",\"english\",\"persian\"\n"
    "\"greeting\",\"Hello\",\"سلام\"\n"
    "\"twoLines\",\"First\\nSecond\",\"اول\\nدوم\"\n"
    "\"latin\",\"VIP\",\"VIP\"\n"
    "\"level\",\"Level %1 of %2\",\"سطح %1 از %2\"\n";

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed assertion leaves this function only, and the caller runs on. The file is closed
    // when it goes out of scope, so the bytes can be read after the return.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The order of the members matters. The recorder comes before the services, so it hears them start
// and outlives them; the services take ownership of the player, and sfx remains as a plain pointer
// for tests to look through. The engine is last and so is destroyed first.
class LocalizationFixture : public ::testing::Test {
protected:
    LocalizationFixture() {
        // A static's initializer runs once in the process, however many tests build the fixture.
        static const bool registered = [] {
            qml_register_types_Hokm();
            return true;
        }();
        (void)registered;
        engine.addImportPath("qrc:/qt/qml");
        UseResources(kTestSettings, kTestTable);
    }

    void UseResources(const QByteArray& settings, const QByteArray& table) {
        const QString settingsPath = dir.filePath(QStringLiteral("Settings.json"));
        const QString tablePath = dir.filePath(QStringLiteral("Localization.csv"));
        WriteFile(settingsPath, settings);
        WriteFile(tablePath, table);
        app.localization().UseResources(settingsPath, tablePath);
    }

    std::unique_ptr<QObject> Make(const QByteArray& qml) {
        QQmlComponent component(&engine);
        // The address places the snippet in the module's own folder. Errors are reported without
        // stopping the test, so the result can be null; the caller owns it and must drop it before
        // the engine goes.
        component.setData("import QtQuick\nimport QtQuick.Layouts\nimport Hokm\n" + qml, QUrl("qrc:/qt/qml/Hokm/test.qml"));
        std::unique_ptr<QObject> made(component.create());
        EXPECT_TRUE(made) << component.errorString().toStdString();
        return made;
    }

    template <class T = QObject>
    static T* Find(QObject* root, const char* name) {
        // Follows QObject parents, not the visual tree, and does not consider the root itself.
        return root->findChild<T*>(QString::fromLatin1(name));
    }

    QTemporaryDir dir;
    LogRecorder log;
    RecordingPlayer* sfx = new RecordingPlayer;
    AppServices app{std::make_unique<MemoryPrefs>(), nullptr, std::unique_ptr<AudioPlayer>(sfx)};
    QQmlEngine engine;
};

}  // namespace hokm::client::testing
