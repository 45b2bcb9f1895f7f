// Draws the app's icons from a colour emoji font into PNG files:
// hokm-make-icons <font.ttf> <folder> name=CODEPOINT[+CODEPOINT...] ...
// Each icon is the glyph cut to its visible pixels, centred in a square.
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

// The size at which the colour font holds its bitmaps, so nothing is resampled.
constexpr int kFontPixels = 109;

QImage Trimmed(const QImage& image) {
    // Starting values beyond the opposite edges let the first visible pixel set all four sides;
    // right stays -1 if there is none.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb needs a 32-bit format with alpha, such as the canvas from Draw.
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // A null image tells main that nothing was drawn.
    if (right < 0) return {};
    // Both corners are inclusive, so a single pixel gives a box of 1 by 1.
    const QRect box(QPoint(left, top), QPoint(right, bottom));
    const int side = std::max(box.width(), box.height());
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    // A box 90 wide and 110 high gives a side of 110 and is drawn 10 pixels in from the left.
    painter.drawImage(QPoint((side - box.width()) / 2, (side - box.height()) / 2), image, box);
    return square;
}

QImage Draw(const QString& family, const QString& text) {
    // Twice the font size leaves room for glyphs that reach beyond their nominal size; Trimmed
    // removes the surplus.
    QImage canvas(kFontPixels * 2, kFontPixels * 2, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    QFont font(family);
    font.setPixelSize(kFontPixels);
    painter.setFont(font);
    painter.drawText(canvas.rect(), Qt::AlignCenter, text);
    painter.end();
    return Trimmed(canvas);
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QGuiApplication, which reads it when it starts; no display is then
    // needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: hokm-make-icons <font.ttf> <folder> name=CODEPOINT[+CODEPOINT] ...\n");
        return 2;
    }
    const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
    // A font that fails to load has no families, so value(0) gives an empty name and one check
    // covers both.
    const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
    if (family.isEmpty()) {
        std::fprintf(stderr, "hokm-make-icons: cannot read the font %s\n", argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const QString spec = QString::fromLatin1(argv[i]);
        const QString name = spec.section('=', 0, 0);
        QString text;
        // The points are hexadecimal and form one text: x=41+42 draws "AB". Without a '=' the list
        // holds one empty string, which fails the conversion below.
        for (const QString& point : spec.section('=', 1).split('+')) {
            bool ok = false;
            const char32_t code = point.toUInt(&ok, 16);
            if (!ok) {
                std::fprintf(stderr, "hokm-make-icons: bad code point in %s\n", argv[i]);
                return 2;
            }
            text += QString::fromUcs4(&code, 1);
        }
        const QImage icon = Draw(family, text);
        // The first failure ends the run; icons saved before it stay in the folder.
        if (icon.isNull() || !icon.save(folder + '/' + name + ".png")) {
            std::fprintf(stderr, "hokm-make-icons: the font draws nothing for %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
