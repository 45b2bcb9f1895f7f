/*
 * Draws cards, trump symbols and avatars through their image providers and judges the pictures by
 * their pixels. Counts of opaque pixels and colours catch blank or flat output, and comparing
 * images catches two names that give the same picture. Names with no picture must give a null
 * image and leave the name in the log or in the error text. Broken card designs are written to a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <set>
#include <string>
#include <vector>

#include "client/platform/AvatarImageProvider.h"
#include "client/platform/BundledAssets.h"
#include "client/platform/CardDesignLibrary.h"
#include "client/platform/CardImageProvider.h"
#include "client/platform/HokmImageProvider.h"
#include "platform/Log.h"

namespace hokm::client {
namespace {

// Counts opaque pixels and distinct colours: a real picture has many of both.
struct PixelStats {
    int opaque = 0;
    int colours = 0;
};

PixelStats Inspect(const QImage& image) {
    PixelStats stats;
    std::set<QRgb> colours;
    // A common format makes the alpha test and the colour count comparable whatever format the
    // provider returns.
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            QRgb p = argb.pixel(x, y);
            // Pixels with alpha of 200 or less, such as soft edges, are not counted as opaque.
            if (qAlpha(p) > 200) ++stats.opaque;
            colours.insert(p);
        }
    stats.colours = static_cast<int>(colours.size());
    return stats;
}

// Collects log lines for as long as it lives. The sink is shared by the whole program and holds a
// pointer to this object, so the destructor must reset it, and two recorders must not overlap.
class LogRecorder {
public:
    LogRecorder() {
        // The text arrives as a view, so each line is copied into its own string.
        Log::SetSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    ~LogRecorder() { Log::Reset(); }
    bool Mentions(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

TEST(CardImageProviderTest, EveryDesignDrawsARealFaceAndBackAtTheRequestedSize) {
    CardImageProvider provider(std::make_shared<CardDesignLibrary>());
    for (int design = 0; design < BundledAssets::kCardDesignCount; ++design) {
        for (const char* sprite : {"Hearts_14", "Spades_12", "back"}) {
            QString id = QString("Card_%1/%2").arg(design).arg(sprite);
            QSize size;
            QImage image = provider.requestImage(id, &size, QSize(120, 168));
            ASSERT_FALSE(image.isNull()) << id.toStdString();
            // The provider reports the size through the pointer as well as in the image.
            EXPECT_EQ(size, QSize(120, 168));
            PixelStats stats = Inspect(image);
            // At least 70 percent must be covered: more than 14112 of the 20160 pixels. The rest
            // leaves room for rounded corners.
            EXPECT_GT(stats.opaque, 120 * 168 * 7 / 10) << id.toStdString();
            EXPECT_GT(stats.colours, 16) << id.toStdString();
        }
        // A face is no back: the two pictures differ.
        QImage face = provider.requestImage(QString("Card_%1/Hearts_14").arg(design), nullptr, QSize(60, 84));
        QImage back = provider.requestImage(QString("Card_%1/back").arg(design), nullptr, QSize(60, 84));
        EXPECT_NE(face, back) << design;
    }
}

TEST(CardImageProviderTest, SizeFollowsTheCardShapeWhenOnlyOneSideIsAsked) {
    CardImageProvider provider(std::make_shared<CardDesignLibrary>());
    // A zero height means that side is left open, and the provider works it out from the card's
    // proportions.
    QImage byWidth = provider.requestImage("Card_0/Clubs_2", nullptr, QSize(100, 0));
    EXPECT_EQ(byWidth.width(), 100);
    EXPECT_GT(byWidth.height(), 125);  // cards are taller than wide
    EXPECT_LT(byWidth.height(), 165);
    // With no size at all the library's default height applies.
    QImage unsized = provider.requestImage("Card_0/Clubs_2", nullptr, QSize());
    EXPECT_EQ(unsized.height(), CardDesignLibrary::kDefaultHeight);
}

TEST(CardImageProviderTest, NamesWithoutAPictureAreLoggedByNameAndGiveNoImage) {
    CardImageProvider provider(std::make_shared<CardDesignLibrary>());
    // Ranks 15 and 1 lie outside the names in use, as the ace is 14. The others try an unknown
    // design, an unknown suit, a leading zero, a wrong prefix and an empty card name.
    for (const char* id : {"Card_0/Hearts_15", "Card_0/Hearts_1", "Card_9/Hearts_14", "Card_0/Cups_3",
                           "Card_0/Hearts_014", "Cards_0/back", "Card_0/"}) {
        // Made anew for each name, so a line logged for an earlier one cannot satisfy the check.
        LogRecorder log;
        // Starts as 1 by 1, so the isEmpty check below proves that the provider cleared it.
        QSize size(1, 1);
        EXPECT_TRUE(provider.requestImage(id, &size, QSize(50, 70)).isNull()) << id;
        EXPECT_TRUE(size.isEmpty()) << id;
        EXPECT_TRUE(log.Mentions(id)) << id;
    }
}

class BrokenDesignTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Design 0: an SVG with the ace of hearts and a back but no queen of
    // spades; design 1: not an SVG at all; design 2: no file.
    void SetUp() override {
        QFile svg(dir.filePath("design0.svg"));
        ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
        svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="280">
            <rect id="1_heart" x="0" y="0" width="100" height="140" fill="#c33"/>
            <rect id="back" x="100" y="0" width="100" height="140" fill="#33c"/></svg>)");
        // Flushes the drawing to disk before a library reads it; the damaged file is flushed when
        // it goes out of scope at the end of SetUp.
        svg.close();
        QFile damaged(dir.filePath("design1.svg"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("<svg this is not");
    }
    std::shared_ptr<CardDesignLibrary> Library() {
        // The path is copied into the lambda, because the library may ask for it long after this
        // function has returned.
        QString folder = dir.path();
        return std::make_shared<CardDesignLibrary>(
            [folder](int design) { return QString("%1/design%2.svg").arg(folder).arg(design); }, 3);
    }
};

TEST_F(BrokenDesignTest, AMissingElementOrFileIsReportedByName) {
    CardImageProvider provider(Library());
    // One case for each kind of failure: an element missing from a good file, an unreadable file
    // and a file that is not there. The error has to give both the card id and the cause.
    struct Case { const char* id; const char* reason; };
    for (const Case& c : {Case{"Card_0/Spades_12", "queen_spade"}, Case{"Card_1/back", "damaged"},
                          Case{"Card_2/back", "missing"}}) {
        QString error;
        EXPECT_TRUE(provider.Render(c.id, QSize(50, 70), &error).isNull()) << c.id;
        EXPECT_TRUE(error.contains(c.id)) << error.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    }
    QString error;
    QImage ace = provider.Render("Card_0/Hearts_14", QSize(50, 70), &error);
    ASSERT_FALSE(ace.isNull()) << error.toStdString();
    // Samples the middle of the 50 by 70 picture, away from blended edges. #c33 is the short form
    // of #cc3333. This also shows that a design with missing elements still draws those it has.
    EXPECT_EQ(QColor(ace.pixel(25, 35)), QColor("#cc3333"));
}

TEST(HokmImageProviderTest, EachSuitByNameOrNumberIsADistinctSymbol) {
    HokmImageProvider provider;
    std::vector<QImage> symbols;
    // The order matters: a symbol's index in the list is also its number, so Hokm_2 must match
    // symbols[2] below.
    for (const char* name : {"Clubs", "Diamonds", "Spades", "Hearts"}) {
        QImage image = provider.requestImage(QString("Hokm_") + name, nullptr, QSize(64, 64));
        ASSERT_EQ(image.size(), QSize(64, 64)) << name;
        EXPECT_GT(Inspect(image).opaque, 64 * 64 / 4) << name;
        // Each new symbol is compared with those before it, which covers every pair.
        for (const QImage& other : symbols) EXPECT_NE(image, other) << name;
        symbols.push_back(image);
    }
    EXPECT_EQ(provider.requestImage("Hokm_2", nullptr, QSize(64, 64)), symbols[2]);  // Spades
    LogRecorder log;
    // Numbers run from 0 to 3, so 4 is the first one past the end.
    EXPECT_TRUE(provider.requestImage("Hokm_4", nullptr, QSize(64, 64)).isNull());
    EXPECT_TRUE(log.Mentions("Hokm_4"));
}

TEST(AvatarImageProviderTest, SixteenDistinctPortraits) {
    AvatarImageProvider provider;
    std::vector<QImage> avatars;
    for (int n = 0; n < 16; ++n) {
        QImage image = provider.requestImage(QString::number(n), nullptr, QSize(96, 96));
        ASSERT_EQ(image.size(), QSize(96, 96)) << n;
        PixelStats stats = Inspect(image);
        // A circle that touches all four sides covers about 78 percent of the square, so a limit
        // of 70 percent leaves some margin.
        EXPECT_GT(stats.opaque, 96 * 96 * 7 / 10) << n;  // a round badge fills most of the square
        EXPECT_GT(stats.colours, 40) << n;
        for (const QImage& other : avatars) EXPECT_NE(image, other) << n;
        avatars.push_back(image);
    }
    LogRecorder log;
    // 16 and -1 lie just outside the valid numbers 0 to 15 at either end.
    EXPECT_TRUE(provider.requestImage("16", nullptr, QSize(96, 96)).isNull());
    EXPECT_TRUE(provider.requestImage("-1", nullptr, QSize(96, 96)).isNull());
    EXPECT_TRUE(log.Mentions("16"));
}

}  // namespace
}  // namespace hokm::client
