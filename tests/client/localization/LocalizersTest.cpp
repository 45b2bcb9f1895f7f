// The localizers on real Qt Quick elements: texts, fonts, direction and
// alignment, outline materials, sounds, images, rectangles, layouts and the
// changer, following the language as it changes.
#include <gtest/gtest.h>

#include <QFont>
#include <QQmlProperty>
#include <QQuickItem>

#include "LocalizationFixture.h"
#include "client/localization/TextLocalizer.h"

namespace hokm::client::testing {
namespace {

// Held as int because the property reads below go through toInt, so EXPECT_EQ compares two ints
// rather than an int and a Qt enum.
constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;

// Each test builds a small QML tree from a string with Make, moves the language with
// ChangeLanguage or Apply, and reads the result back from the element. The expectations follow
// straight after each change with no event processing in between, so the localizers have to do
// their work synchronously. Language 0 is English and language 1 is Persian, and the tests start
// in English.
class LocalizersTest : public LocalizationFixture {
protected:
    // Elements are read by property name because the C++ class behind a QML Text is not public Qt
    // API. A misspelt name gives an invalid QVariant, which turns into an empty string, an empty
    // font family or 0 rather than an error.
    static QString Text(QObject* item) { return item->property("text").toString(); }
    static QString Family(QObject* item) { return item->property("font").value<QFont>().family(); }
    // The effective alignment already includes LayoutMirroring. A Text set to AlignLeft under
    // enabled mirroring reports AlignRight here, which is what the user sees, while
    // horizontalAlignment would still say AlignLeft.
    static int Shown(QObject* text) { return text->property("effectiveHorizontalAlignment").toInt(); }
    // Calling by name through the meta-object lets one helper serve every kind of localizer, but
    // ApplyLocalization has to stay invokable with exactly one int. It reaches this one localizer,
    // whereas ChangeLanguage goes through the manager.
    static void Apply(QObject* localizer, int language) {
        QMetaObject::invokeMethod(localizer, "ApplyLocalization", Q_ARG(int, language));
    }
};

TEST_F(LocalizersTest, AKeyedTextFollowsTheLanguageAtOnce) {
    auto text = Make("Text { font.pixelSize: 30; font.bold: true; LocalizeRTLText { key: \"greeting\" } }");
    ASSERT_TRUE(text);
    // An object declared inside an element becomes its QObject child, so findChild reaches it. The
    // pointer is valid only while the element lives.
    auto* localizer = text->findChild<TextLocalizer*>();
    EXPECT_EQ(Text(text.get()), "Hello");
    EXPECT_EQ(Family(text.get()), "Noto Sans");
    EXPECT_FALSE(localizer->rightToLeft());

    LocalizationManager::ChangeLanguage(1);
    EXPECT_EQ(Text(text.get()), "سلام");
    EXPECT_EQ(Family(text.get()), "Noto Sans Arabic");
    EXPECT_TRUE(localizer->rightToLeft());
    // The language supplies the family only. The pixel size of 30 and the bold weight come from
    // the QML, so a localizer that replaced the whole font would fail here.
    const QFont font = text->property("font").value<QFont>();
    EXPECT_EQ(font.pixelSize(), 30);  // the element's own size and weight stay
    EXPECT_TRUE(font.bold());
}

// Covers line breaks, a key with no text, and languages outside the two configured. A missing key
// empties the text but still counts as applied in the requested language, while languages 2 and -1
// both fall back to language 0.
TEST_F(LocalizersTest, LineBreaksMissingKeysAndLanguagesBeyondTheSettings) {
    struct Case {
        const char* key;
        int language;
        QString text;
        // The language the localizer reports afterwards, which after a fallback is the one really
        // shown: asking for 2 reports 0.
        int applied;
    } cases[] = {
        {"twoLines", 0, "First\nSecond", 0},
        {"twoLines", 1, "اول\nدوم", 1},
        {"absent", 1, "", 1},
        {"greeting", 2, "Hello", 0},
        {"greeting", -1, "Hello", 0},
    };
    auto text = Make("Text { text: \"before\"; LocalizeRTLText {} }");
    ASSERT_TRUE(text);
    auto* localizer = text->findChild<TextLocalizer*>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " in " + std::to_string(c.language));
        localizer->setKey(c.key);
        Apply(localizer, c.language);
        EXPECT_EQ(Text(text.get()), c.text);
        EXPECT_EQ(localizer->currentlyLocalizedLanguage(), c.applied);
    }
    // A new key takes the current language (English); no argument, the language last applied.
    localizer->setKey("twoLines");
    EXPECT_EQ(Text(text.get()), "First\nSecond");
    localizer->setKey("greeting");
    Apply(localizer, 1);
    // Overwriting the text means the last check can pass only if the call without an argument
    // writes it again. The result is Persian although the manager still stands at language 0, so
    // the remembered 1 from Apply was used.
    text->setProperty("text", "changed by hand");
    QMetaObject::invokeMethod(localizer, "ApplyLocalization");
    EXPECT_EQ(Text(text.get()), "سلام");
}

TEST_F(LocalizersTest, ArgumentsFillTheTextsPlaceholders) {
    // The arguments are a binding on level, so a change of level re-evaluates the list and has to
    // refresh the text without any call on the localizer.
    auto text = Make("Text { property int level: 5; LocalizeRTLText { key: 'level'; arguments: [level.toString(), '12'] } }");
    ASSERT_TRUE(text);
    EXPECT_EQ(Text(text.get()), "Level 5 of 12");
    text->setProperty("level", 6);
    EXPECT_EQ(Text(text.get()), "Level 6 of 12");
    // A language change must fill the new text with the present arguments. Level is 6 by now, so a
    // copy kept from loading would show 5 here.
    LocalizationManager::ChangeLanguage(1);
    EXPECT_EQ(Text(text.get()), "سطح 6 از 12");
}

// Without a key the text belongs to the element, so it has to come back exactly as written. No
// direction mark is put in front either, even though the string starts with Latin letters and the
// language is Persian; the keyed text in the next test does get one.
TEST_F(LocalizersTest, AnEmptyKeyKeepsTheTextButSwitchesFontAndDirection) {
    auto text = Make("Text { text: \"ali77 : 3\"; LocalizeRTLText {} }");
    ASSERT_TRUE(text);
    auto* localizer = text->findChild<TextLocalizer*>();
    EXPECT_EQ(Family(text.get()), "Noto Sans");
    EXPECT_FALSE(localizer->rightToLeft());
    LocalizationManager::ChangeLanguage(1);
    EXPECT_EQ(Text(text.get()), "ali77 : 3");
    EXPECT_EQ(Family(text.get()), "Noto Sans Arabic");
    EXPECT_TRUE(localizer->rightToLeft());
}

// A direction mark goes in front only when the letters run against the wanted direction: Latin
// letters in Persian get U+200F, Persian letters in a left-to-right language get U+200E. The marks
// are invisible, so two strings that look alike may still compare unequal.
TEST_F(LocalizersTest, ATextRunsInItsLanguagesDirection) {
    auto text = Make("Text { LocalizeRTLText { key: \"latin\" } }");
    ASSERT_TRUE(text);
    EXPECT_EQ(Text(text.get()), "VIP");
    LocalizationManager::ChangeLanguage(1);
    EXPECT_EQ(Text(text.get()), QString(QChar(0x200F)) + "VIP");  // Latin letters, read right to left
    EXPECT_EQ(TextLocalizer::DirectedText("سلام", TextDirection::RTL), "سلام");
    EXPECT_EQ(TextLocalizer::DirectedText("سلام", TextDirection::LTR), QString(QChar(0x200E)) + "سلام");
    // Digits and the plus sign have no strong direction of their own, so there is nothing to
    // counter and the string stays unmarked.
    EXPECT_EQ(TextLocalizer::DirectedText("+12", TextDirection::RTL), "+12");
}

// LocalizePlainText picks the side from the language's direction, without a changer. Only left and
// right take part: the centred text and the vertical alignment stay as they were.
TEST_F(LocalizersTest, APlainTextMirrorsItsAlignmentAndKeepsIt) {
    auto root = Make(
        "Item {"
        "  Text { objectName: 'side'; width: 300; horizontalAlignment: Text.AlignLeft;"
        "         verticalAlignment: Text.AlignTop; LocalizePlainText { key: 'greeting' } }"
        "  Text { objectName: 'centre'; width: 300; horizontalAlignment: Text.AlignHCenter;"
        "         LocalizePlainText { key: 'greeting' } }"
        "}");
    ASSERT_TRUE(root);
    QObject* side = Find(root.get(), "side");
    QObject* centre = Find(root.get(), "centre");
    EXPECT_EQ(Shown(side), kLeft);
    LocalizationManager::ChangeLanguage(1);
    EXPECT_EQ(Shown(side), kRight);  // top-left became top-right
    EXPECT_EQ(side->property("verticalAlignment").toInt(), int(Qt::AlignTop));
    // Applying the same language twice guards against mirroring by toggling, which would send the
    // text from right back to left on the second call.
    Apply(side->findChild<TextLocalizer*>(), 1);
    EXPECT_EQ(Shown(side), kRight);  // and stays so
    EXPECT_EQ(Shown(centre), int(Qt::AlignHCenter));
    LocalizationManager::ChangeLanguage(0);
    EXPECT_EQ(Shown(side), kLeft);
}

// The localizer has to cancel Qt's own mirroring. With mirroring on, English shows left only if
// horizontalAlignment holds AlignRight, which Qt then flips; with it off, the same view needs
// AlignLeft.
TEST_F(LocalizersTest, AlignmentIsWhatTheUserSeesWhateverLayoutMirroringDoes) {
    auto root = Make(
        "Item {"
        "  property bool mirrored: true;"
        "  LayoutMirroring.enabled: mirrored; LayoutMirroring.childrenInherit: true;"
        "  Text { objectName: 'text'; width: 300; horizontalAlignment: Text.AlignLeft;"
        "         LocalizePlainText { key: 'greeting' } }"
        "}");
    ASSERT_TRUE(root);
    QObject* text = Find(root.get(), "text");
    EXPECT_EQ(Shown(text), kLeft);  // English, though Qt mirrors the element
    LocalizationManager::ChangeLanguage(1);
    EXPECT_EQ(Shown(text), kRight);
    // Only the mirroring changes here, not the language, so the localizer must react to that by
    // itself. The stored alignment has to go from left to right for the text to remain on the
    // right.
    root->setProperty("mirrored", false);
    EXPECT_EQ(Shown(text), kRight);
    // The opposite order: the language changes while mirroring is off, and mirroring returns
    // afterwards. The result must depend on the final state, not on the way there.
    LocalizationManager::ChangeLanguage(0);
    root->setProperty("mirrored", true);
    EXPECT_EQ(Shown(text), kLeft);
}

// LocalizeRTLText leaves the alignment alone unless a LocalizationChanger beside it sets
// changeTextAlignment. With reverseAlignment, English goes right and Persian left, whichever side
// the QML started from, as the last two rows show.
TEST_F(LocalizersTest, ARightToLeftTextMirrorsOnlyAsItsChangerSays) {
    struct Case {
        const char* what;
        const char* changer;
        const char* from;
        int english;
        int persian;
    } cases[] = {
        {"no changer", "", "Text.AlignLeft", kLeft, kLeft},
        {"a changer without changeTextAlignment", "LocalizationChanger {}", "Text.AlignLeft", kLeft, kLeft},
        {"changeTextAlignment", "LocalizationChanger { changeTextAlignment: true }", "Text.AlignLeft", kLeft, kRight},
        {"reversed", "LocalizationChanger { changeTextAlignment: true; reverseAlignment: true }", "Text.AlignLeft", kRight,
         kLeft},
        {"reversed from the right", "LocalizationChanger { changeTextAlignment: true; reverseAlignment: true }",
         "Text.AlignRight", kRight, kLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous row left the manager in Persian. Going back before Make lets each element
        // load in English, so the first check sees the English result.
        LocalizationManager::ChangeLanguage(0);
        auto text = Make(QByteArray("Text { width: 300; horizontalAlignment: ") + c.from +
                         "; LocalizeRTLText { key: 'greeting' } " + c.changer + " }");
        ASSERT_TRUE(text);
        EXPECT_EQ(Shown(text.get()), c.english);
        LocalizationManager::ChangeLanguage(1);
        EXPECT_EQ(Shown(text.get()), c.persian);
    }
}

// The outline index selects a material from the current language, or from fixedFontAssetDetails
// when fixedFontAsset is set. A material replaces the style written in the QML, so Sunken becomes
// Outline and index 0 of the language turns Outline into Normal. With no index, or an unknown one,
// the element keeps its own style.
TEST_F(LocalizersTest, OutlinesUseTheLanguagesMaterialOrTheFixedFontsPresets) {
    auto root = Make(
        "Item {"
        "  Text { objectName: 'dark'; style: Text.Sunken; LocalizeRTLText { outlineIndex: 1 } }"
        "  Text { objectName: 'plain'; style: Text.Outline; LocalizeRTLText { outlineIndex: 0 } }"
        "  Text { objectName: 'own'; style: Text.Raised; LocalizeRTLText {} }"
        "  Text { objectName: 'unknown'; style: Text.Raised; LocalizeRTLText { outlineIndex: 9 } }"
        "  Text { objectName: 'fixed'; LocalizeRTLText {"
        "      fixedFontAsset: true; outlineIndex: 0;"
        "      fixedFontAssetDetails.fontAsset: Qt.font({ family: 'Noto Serif' });"
        "      fixedFontAssetDetails.materialPresets: [ TextMaterial { color: '#00ff00'; thickness: 1 } ] } }"
        "}");
    ASSERT_TRUE(root);
    // The values of Text.Normal, Text.Outline and Text.Raised in Qt Quick, as the style property
    // reports them.
    constexpr int kNormal = 0, kOutline = 1, kRaised = 2;
    QObject* dark = Find(root.get(), "dark");
    EXPECT_EQ(dark->property("style").toInt(), kOutline);
    // Qt reads eight hex digits as alpha first, so this is black at about half opacity.
    EXPECT_EQ(dark->property("styleColor").value<QColor>(), QColor("#80000000"));
    LocalizationManager::ChangeLanguage(1);
    EXPECT_EQ(dark->property("styleColor").value<QColor>(), QColor("#ff0000"));  // Persian's own material
    EXPECT_EQ(Find(root.get(), "plain")->property("style").toInt(), kNormal);
    EXPECT_EQ(Find(root.get(), "own")->property("style").toInt(), kRaised);  // no outline named: its own
    EXPECT_EQ(Find(root.get(), "unknown")->property("style").toInt(), kRaised);
    // One message is expected in total, although the language has changed since the element was
    // loaded.
    EXPECT_EQ(log.Mentioning({"LocalizeRTLText", "outline 9 is not configured"}).size(), 1u);

    QObject* fixed = Find(root.get(), "fixed");
    // The language is Persian by now, yet neither its font nor its materials apply. Index 0 means
    // the first preset listed in the element, so the outline is green, where the same index gave
    // the plain text no outline.
    EXPECT_EQ(Family(fixed), "Noto Serif");
    EXPECT_EQ(fixed->property("style").toInt(), kOutline);
    EXPECT_EQ(fixed->property("styleColor").value<QColor>(), QColor("#00ff00"));
}

// Loading counts as applying. The four clips are English at load, English from Apply, Persian from
// the language change and Persian from Apply, so a repeat of the same language plays again.
TEST_F(LocalizersTest, ASoundLocalizerPlaysItsClipEachTimeItIsApplied) {
    auto channel = Make("Item { LocalizeAudioSource { values: ['qrc:/en.wav', 'qrc:/fa.wav'] } }");
    ASSERT_TRUE(channel);
    auto* localizer = channel->findChild<Localizer*>();
    Apply(localizer, 0);
    LocalizationManager::ChangeLanguage(1);
    Apply(localizer, 1);
    EXPECT_EQ(sfx->played, std::vector<QUrl>({QUrl("qrc:/en.wav"), QUrl("qrc:/en.wav"), QUrl("qrc:/fa.wav"),
                                              QUrl("qrc:/fa.wav")}));

    // A parent with a source property and a play function is used as the player itself. It loads
    // while the language is Persian, which is the first play; Apply with 0 sets the English clip
    // and makes the second.
    auto source = Make(
        "Item { property url source; property int plays: 0; function play() { plays++ }"
        "       LocalizeAudioSource { values: ['qrc:/en.wav', 'qrc:/fa.wav'] } }");
    ASSERT_TRUE(source);
    Apply(source->findChild<Localizer*>(), 0);
    EXPECT_EQ(source->property("plays").toInt(), 2);
    EXPECT_EQ(source->property("source").toUrl(), QUrl("qrc:/en.wav"));
    EXPECT_EQ(sfx->played.size(), 4u);  // played there, not on the effects channel
}

// Values are matched to languages by position in the list. A rectangle entry changes only what it
// sets, so the English one moves the box from (1, 2) to (20, 40) and leaves its size at 3 by 4.
TEST_F(LocalizersTest, ImagesAndRectanglesTakeTheLanguagesValue) {
    auto root = Make(
        "Item {"
        "  Image { objectName: 'image'; LocalizeImage { values: ['qrc:/en.png', 'qrc:/fa.png'] } }"
        "  Item { objectName: 'box'; x: 1; y: 2; width: 3; height: 4; LocalizeRectTransform {"
        "      RectTransformProperties { anchoredPosition: Qt.point(20, 40) }"
        "      RectTransformProperties { anchoredPosition: Qt.point(760, 40); sizeDelta: Qt.size(300, 140) } } }"
        "  Image { objectName: 'short'; LocalizeImage { values: ['qrc:/only.png'] } }"
        "}");
    ASSERT_TRUE(root);
    auto* image = Find(root.get(), "image");
    auto* box = Find<QQuickItem>(root.get(), "box");
    EXPECT_EQ(image->property("source").toUrl(), QUrl("qrc:/en.png"));
    EXPECT_EQ(box->position(), QPointF(20, 40));
    EXPECT_EQ(box->size(), QSizeF(3, 4));  // English sets no size
    LocalizationManager::ChangeLanguage(1);
    EXPECT_EQ(image->property("source").toUrl(), QUrl("qrc:/fa.png"));
    EXPECT_EQ(box->position(), QPointF(760, 40));
    EXPECT_EQ(box->size(), QSizeF(300, 140));

    // Persian would need the second value, but the list has one, so that one is kept instead of
    // clearing the image. The mismatch is logged once, with the element's name.
    EXPECT_EQ(Find(root.get(), "short")->property("source").toUrl(), QUrl("qrc:/only.png"));
    EXPECT_EQ(log.Mentioning({"LocalizeImage in \"short\"", "1 values for 2 languages"}).size(), 1u);
}

// Row, RowLayout and Grid can run right to left through their layout direction, but a Column has
// no such property, so its children are reordered instead. The inline component Values gives the
// first three containers the same pair of entries.
TEST_F(LocalizersTest, RowsColumnsAndGridsRunTheLanguagesWay) {
    auto root = Make(
        "Item {"
        "  property bool mirrored: false;"
        "  LayoutMirroring.enabled: mirrored; LayoutMirroring.childrenInherit: true;"
        "  component Values: LocalizeHorizontalOrVerticalLayoutGroup {"
        "    HorizontalOrVerticalLayoutGroupProperties { reverseArrangment: false }"
        "    HorizontalOrVerticalLayoutGroupProperties { reverseArrangment: true; childAlignment: Qt.AlignLeft | Qt.AlignVCenter }"
        "  }"
        "  Row { objectName: 'row'; Values {} }"
        "  Column { objectName: 'column'; Values {} Item { objectName: 'a' } Item { objectName: 'b' } Item { objectName: 'c' } }"
        "  RowLayout { objectName: 'rowLayout'; Values {} Item { objectName: 'cell' } }"
        "  Grid { objectName: 'grid'; LocalizeGridLayoutGroup {"
        "    GridLayoutGroupProperties { startCorner: GridLayoutGroupProperties.UpperLeft }"
        "    GridLayoutGroupProperties { startCorner: GridLayoutGroupProperties.UpperRight; childAlignment: Qt.AlignRight | Qt.AlignBottom } } }"
        "}");
    ASSERT_TRUE(root);
    QObject* row = Find(root.get(), "row");
    auto* column = Find<QQuickItem>(root.get(), "column");
    QObject* grid = Find(root.get(), "grid");
    // Joins the names in child order, which is the order a Column stacks them from top to bottom.
    auto order = [&] {
        QStringList names;
        for (QQuickItem* child : column->childItems()) names << child->objectName();
        return names.join("");
    };
    auto rowShows = [](QObject* item) { return item->property("effectiveLayoutDirection").toInt(); };
    EXPECT_EQ(rowShows(row), Qt::LeftToRight);
    EXPECT_EQ(order(), "abc");

    LocalizationManager::ChangeLanguage(1);
    EXPECT_EQ(rowShows(row), Qt::RightToLeft);
    EXPECT_EQ(order(), "cba");
    // As with text alignment, Qt's mirroring must be cancelled. The effective direction stays
    // right to left only if the stored one is switched when mirroring comes on.
    root->setProperty("mirrored", true);
    EXPECT_EQ(rowShows(row), Qt::RightToLeft);  // still right to left on screen
    EXPECT_EQ(rowShows(grid), Qt::RightToLeft);
    EXPECT_EQ(grid->property("effectiveHorizontalItemAlignment").toInt(), kRight);
    EXPECT_EQ(grid->property("verticalItemAlignment").toInt(), int(Qt::AlignBottom));
    QObject* cell = Find(root.get(), "cell");
    // Layout.alignment is an attached property, so QObject::property cannot read it. QQmlProperty
    // needs the cell's context to resolve the name Layout from the document's imports.
    const int cellAlignment = QQmlProperty(cell, "Layout.alignment", qmlContext(cell)).read().toInt();
    // The Persian entry asks for left. Mirroring flips the stored value on screen, so right has to
    // be stored for the cell to appear on the left.
    EXPECT_EQ(cellAlignment, int(Qt::AlignRight | Qt::AlignVCenter));  // shown left under the mirroring

    // Mirroring is still on, so English has to be compensated as well. The column must return to
    // its first order rather than be reversed once more.
    LocalizationManager::ChangeLanguage(0);
    EXPECT_EQ(rowShows(row), Qt::LeftToRight);
    EXPECT_EQ(rowShows(grid), Qt::LeftToRight);
    EXPECT_EQ(order(), "abc");
    // The two messages fit Row and Column, positioners that place their own children. RowLayout
    // takes the alignment on its cells, and the grid has a different localizer.
    EXPECT_EQ(log.Mentioning({"LocalizeHorizontalOrVerticalLayoutGroup", "positioner places its children"}).size(), 2u);
}

// A changer has two uses here: ltr and rtl name the items to show for each direction, hiding the
// other, and a changer inside a text has it localized again when it becomes visible.
TEST_F(LocalizersTest, AChangerShowsTheVariantOfTheDirectionAndReappliesWhenShown) {
    auto root = Make(
        "Item {"
        "  LocalizationChanger { ltr: english; rtl: persian }"
        "  Item { id: english; objectName: 'english' }"
        "  Item { id: persian; objectName: 'persian' }"
        "  Text { objectName: 'text'; LocalizeRTLText { key: 'greeting' } LocalizationChanger {} }"
        "}");
    ASSERT_TRUE(root);
    auto* english = Find<QQuickItem>(root.get(), "english");
    auto* persian = Find<QQuickItem>(root.get(), "persian");
    EXPECT_TRUE(english->isVisible());
    EXPECT_FALSE(persian->isVisible());
    LocalizationManager::ChangeLanguage(1);
    EXPECT_FALSE(english->isVisible());
    EXPECT_TRUE(persian->isVisible());

    auto* text = Find<QQuickItem>(root.get(), "text");
    text->setVisible(false);
    // The language does not change between hiding and showing, so only the return to visibility
    // can bring the Persian text back.
    text->setProperty("text", "changed while hidden");
    text->setVisible(true);
    EXPECT_EQ(Text(text), "سلام");
}

}  // namespace
}  // namespace hokm::client::testing
