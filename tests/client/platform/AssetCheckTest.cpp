/*
 * Runs the asset checks first on the bundled files, which must give no problems, and then on a
 * temporary folder of deliberately damaged ones. The second test pins both the number of problems
 * and their wording, so that a report leads straight to the asset at fault.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "client/platform/AssetCheck.h"
#include "client/platform/BundledAssets.h"
#include "client/platform/CardDesignLibrary.h"

namespace hokm::client {
namespace {

TEST(AssetCheckTest, TheBundledAssetsAreComplete) {
    CardDesignLibrary designs;
    QStringList problems = AssetCheck(designs).Run();
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

TEST(AssetCheckTest, EachBrokenAssetIsNamed) {
    QTemporaryDir dir;
    // ASSERT inside a lambda leaves only the lambda, so after a failed write the test still runs
    // on.
    auto write = [&](const QString& name, const QByteArray& data) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    };
    // A design holding only the spades (no other suit, no back).
    QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)";
    // The ace is element 1 in the drawing but rank 14 in the card name, as the Hearts_14 check
    // below shows.
    for (const char* rank : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "jack", "queen", "king"})
        svg += QByteArray("<rect id=\"") + rank + "_spade\" width=\"10\" height=\"14\"/>";
    write("design0.svg", svg + "</svg>");
    QString folder = dir.path();
    // Two designs are announced, but only design0.svg is written.
    CardDesignLibrary designs([folder](int n) { return QString("%1/design%2.svg").arg(folder).arg(n); }, 2);

    QStringList problems = AssetCheck(designs).CheckCardDesigns();
    // Three suits of 13 cards make 39; the missing back and the missing second design bring it to
    // 41.
    EXPECT_EQ(problems.size(), 39 + 1 + 1);  // three suits and the back of design 0, all of design 1
    EXPECT_TRUE(problems.contains("Card_0/Hearts_14: card design 0 has no element 1_heart"));
    EXPECT_TRUE(problems.filter("Card_0/back").size() == 1);
    EXPECT_TRUE(problems.filter("Card_0/Spades").isEmpty());
    EXPECT_TRUE(problems.last().startsWith("Card_1: ")) << problems.last().toStdString();

    // The length 16 is given because the header holds zero bytes, which would otherwise end the
    // string early.
    write("cut.wav", QByteArray("RIFF\x24\x10\0\0WAVEfmt ", 16) + QByteArray(40, '\0'));
    write("text.wav", "just some text, no sound in here at all, none at all...");
    // Static, so that the lambda can use it without a capture.
    static QString soundFolder;
    soundFolder = folder;
    QStringList sounds = AssetCheck::CheckSounds({"cut", "text", "gone"}, [](const QString& name) {
        return QString("%1/%2.wav").arg(soundFolder, name);
    });
    ASSERT_EQ(sounds.size(), 3);
    EXPECT_TRUE(sounds[0].startsWith("sound cut: "));
    EXPECT_EQ(sounds[1], "sound text: not a WAV file");
    EXPECT_TRUE(sounds[2].startsWith("sound gone: missing"));

    write("font.ttf", "not a font");
    QStringList fonts = AssetCheck::CheckFonts({dir.filePath("font.ttf"), dir.filePath("none.ttf")});
    ASSERT_EQ(fonts.size(), 2);
    EXPECT_TRUE(fonts[0].endsWith("font.ttf: damaged"));
    EXPECT_TRUE(fonts[1].endsWith("none.ttf: missing"));
}

}  // namespace
}  // namespace hokm::client
