/*
 * Draws an avatar from a table row of colours, a hair style and extras, using vector shapes only.
 * Render sets up a painter whose coordinates run from 0 to 1 across the picture, then paints back
 * to front: badge, hair behind the head, body, head, hair in front, face. Each helper relies on
 * that order, since later shapes hide the edges of earlier ones, and on finding the pen switched
 * off.
 */
#include "client/platform/AvatarPortrait.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace hokm::client {
namespace {

enum class Hair { Short, Curly, Long, Bun, Bob, Bald, Hijab, Beanie, Hood, Wavy };
// One bit each, so that a look can combine several with | in its extras.
enum Extra { kNone = 0, kBeard = 1, kMustache = 2, kGlasses = 4, kEarrings = 8, kBlush = 16 };

struct Look {
    const char* background;
    const char* skin;
    const char* hair;
    const char* shirt;
    Hair style;
    int extras;
};

// The row number is the avatar index. A row left out would leave a zeroed entry with null colour
// names at the end, so the table must grow together with kCount.
const Look kLooks[AvatarPortrait::kCount] = {
    {"#3d7dd8", "#f1c6a0", "#2b1d14", "#1f3a68", Hair::Short, kNone},                 // 0
    {"#d8527a", "#f3cfb1", "#4a2a1a", "#7b2149", Hair::Long, kEarrings | kBlush},     // 1
    {"#2fa37b", "#d9a27a", "#151515", "#2f4f3f", Hair::Short, kBeard},                // 2
    {"#f0a030", "#e8b48c", "#6b3b1f", "#a4442a", Hair::Beanie, kNone},                // 3
    {"#8d5bd6", "#f6d5bd", "#b5651d", "#4b2a7a", Hair::Bun, kBlush},                  // 4
    {"#2a9dc4", "#c98e63", "#1c1008", "#1d4f63", Hair::Curly, kMustache},             // 5
    {"#5a6e8c", "#f0c8a4", "#8a8a8a", "#2e3645", Hair::Bald, kBeard | kGlasses},      // 6
    {"#e06a4f", "#eec0a0", "#2a1a12", "#6d2d5e", Hair::Hijab, kBlush},                // 7
    {"#4caf50", "#e4b18c", "#3a2616", "#254d27", Hair::Wavy, kGlasses},               // 8
    {"#26a69a", "#f1c7a7", "#1d1d1d", "#135c55", Hair::Bob, kEarrings},               // 9
    {"#c0392b", "#b97a52", "#0f0f0f", "#5e1b14", Hair::Short, kBeard | kMustache},    // 10
    {"#3f51b5", "#f0c9a8", "#222222", "#1a237e", Hair::Hood, kGlasses},               // 11
    {"#ff8f00", "#d69d76", "#3b2414", "#8a4b00", Hair::Curly, kNone},                 // 12
    {"#607d8b", "#ecbf98", "#5a3a22", "#37474f", Hair::Wavy, kMustache},              // 13
    {"#ab47bc", "#f4d3b8", "#d9a441", "#6a1b7a", Hair::Long, kGlasses | kBlush},      // 14
    {"#009688", "#deab84", "#1b1b1b", "#004d40", Hair::Beanie, kGlasses},             // 15
};

void Ellipse(QPainter& p, double cx, double cy, double rx, double ry) { p.drawEllipse(QPointF(cx, cy), rx, ry); }

// Parts that must show around the head but not over it. Long hair reaches down to 0.24 + 0.56 =
// 0.80 and a bob to 0.62; styles not named here have nothing behind the head.
void DrawBackHair(QPainter& p, const Look& look) {
    p.setBrush(QColor(look.hair));
    switch (look.style) {
        case Hair::Long: p.drawRoundedRect(QRectF(0.27, 0.24, 0.46, 0.56), 0.18, 0.18); break;
        case Hair::Bob: p.drawRoundedRect(QRectF(0.27, 0.22, 0.46, 0.4), 0.16, 0.16); break;
        case Hair::Bun: Ellipse(p, 0.5, 0.15, 0.1, 0.085); break;
        case Hair::Hijab:
            // The scarf takes its colour from the shirt. DrawFrontHair uses the same lighter(135)
            // for the band, and the two must stay equal to look like one cloth.
            p.setBrush(QColor(look.shirt).lighter(135));
            Ellipse(p, 0.5, 0.44, 0.27, 0.31);
            p.drawRect(QRectF(0.23, 0.44, 0.54, 0.35));
            break;
        case Hair::Hood:
            p.setBrush(QColor(look.shirt).lighter(120));
            Ellipse(p, 0.5, 0.43, 0.28, 0.31);
            break;
        default: break;
    }
}

void DrawBody(QPainter& p, const Look& look) {
    QColor skin(look.skin);
    p.setBrush(QColor(look.shirt));
    // The centre lies below the picture, so only the shoulders show, their top at 1.02 - 0.27 =
    // 0.75.
    Ellipse(p, 0.5, 1.02, 0.37, 0.27);
    p.setBrush(skin.darker(112));
    // The neck runs from 0.60 to 0.76: the head, reaching down to 0.67, later covers its top, and
    // its foot overlaps the shirt by 0.01 so no gap opens.
    p.drawRect(QRectF(0.445, 0.6, 0.11, 0.16));
    p.setBrush(QColor(look.shirt).darker(125));
    QPainterPath collar;
    collar.moveTo(0.42, 0.76);
    collar.quadTo(0.5, 0.86, 0.58, 0.76);
    collar.lineTo(0.62, 0.8);
    collar.quadTo(0.5, 0.92, 0.38, 0.8);
    collar.closeSubpath();
    p.drawPath(collar);
}

void DrawHead(QPainter& p, const Look& look) {
    QColor skin(look.skin);
    p.setBrush(skin);
    // The ears are covered by a hijab or hood. They are drawn before the face, which then hides
    // their inner halves.
    if (look.style != Hair::Hijab && look.style != Hair::Hood) {
        Ellipse(p, 0.3, 0.46, 0.035, 0.05);
        Ellipse(p, 0.7, 0.46, 0.035, 0.05);
    }
    Ellipse(p, 0.5, 0.44, 0.195, 0.23);
    // Drawn for any style; the table sets this bit only on looks whose ears are drawn.
    if (look.extras & kEarrings) {
        p.setBrush(QColor("#ffd54f"));
        Ellipse(p, 0.3, 0.53, 0.015, 0.015);
        Ellipse(p, 0.7, 0.53, 0.015, 0.015);
    }
}

void DrawFrontHair(QPainter& p, const Look& look) {
    QColor hair(look.hair);
    p.setBrush(hair);
    QPainterPath cap;
    switch (look.style) {
        case Hair::Short:
        case Hair::Bun:
        case Hair::Long:
        case Hair::Bob:
        case Hair::Wavy:
            cap.moveTo(0.3, 0.42);
            cap.cubicTo(0.27, 0.2, 0.42, 0.17, 0.5, 0.17);
            cap.cubicTo(0.6, 0.17, 0.74, 0.2, 0.7, 0.42);
            // The styles here share one outer outline and differ in the hairline: wavy hair comes
            // down in uneven curves, the others get a smooth sweep.
            if (look.style == Hair::Wavy) {
                cap.quadTo(0.66, 0.3, 0.58, 0.3);
                cap.quadTo(0.5, 0.34, 0.42, 0.28);
                cap.quadTo(0.34, 0.3, 0.3, 0.42);
            } else {
                cap.quadTo(0.64, 0.27, 0.45, 0.27);
                cap.quadTo(0.34, 0.28, 0.3, 0.42);
            }
            p.drawPath(cap);
            break;
        case Hair::Curly:
            // Overlapping circles along an arch. The squared term lowers the outer ones: y is 0.26
            // near the middle and about 0.31 at x = 0.31.
            for (double x = 0.31; x <= 0.70; x += 0.065) Ellipse(p, x, 0.26 + (x - 0.5) * (x - 0.5) * 1.4, 0.055, 0.055);
            Ellipse(p, 0.5, 0.22, 0.09, 0.05);
            break;
        case Hair::Bald:
            // Only a patch of hair at each side of the head.
            p.setBrush(hair);
            Ellipse(p, 0.3, 0.4, 0.03, 0.06);
            Ellipse(p, 0.7, 0.4, 0.03, 0.06);
            break;
        case Hair::Hijab: {
            p.setBrush(QColor(look.shirt).lighter(135));
            QPainterPath band;
            band.moveTo(0.3, 0.4);
            band.cubicTo(0.3, 0.18, 0.7, 0.18, 0.7, 0.4);
            band.quadTo(0.5, 0.26, 0.3, 0.4);
            p.drawPath(band);
            break;
        }
        case Hair::Beanie: {
            p.setBrush(QColor(look.shirt).lighter(150));
            QPainterPath hat;
            hat.moveTo(0.28, 0.36);
            hat.cubicTo(0.27, 0.1, 0.73, 0.1, 0.72, 0.36);
            hat.closeSubpath();
            p.drawPath(hat);
            // The folded brim and the bobble share a darker shade than the hat and are drawn over
            // it.
            p.setBrush(QColor(look.shirt).lighter(115));
            p.drawRoundedRect(QRectF(0.27, 0.31, 0.46, 0.08), 0.03, 0.03);
            Ellipse(p, 0.5, 0.12, 0.045, 0.045);
            break;
        }
        case Hair::Hood:
            // Only a fringe of hair shows; the hood itself was drawn by DrawBackHair.
            p.setBrush(hair);
            cap.moveTo(0.32, 0.38);
            cap.cubicTo(0.33, 0.22, 0.67, 0.22, 0.68, 0.38);
            cap.quadTo(0.5, 0.3, 0.32, 0.38);
            p.drawPath(cap);
            break;
    }
}

void DrawFace(QPainter& p, const Look& look) {
    QColor hair(look.hair);
    QColor ink("#2a1c16");
    // The beard comes first so that the mouth is drawn on top of it.
    if (look.extras & kBeard) {
        p.setBrush(hair);
        QPainterPath beard;
        beard.moveTo(0.31, 0.46);
        beard.cubicTo(0.32, 0.72, 0.68, 0.72, 0.69, 0.46);
        beard.quadTo(0.66, 0.58, 0.5, 0.58);
        beard.quadTo(0.34, 0.58, 0.31, 0.46);
        p.drawPath(beard);
    }
    p.setBrush(ink);
    Ellipse(p, 0.43, 0.45, 0.02, 0.024);
    Ellipse(p, 0.57, 0.45, 0.02, 0.024);
    p.setBrush(Qt::white);
    Ellipse(p, 0.436, 0.443, 0.006, 0.006);
    Ellipse(p, 0.576, 0.443, 0.006, 0.006);
    p.setBrush(Qt::NoBrush);
    // Pen widths are scaled with the picture like everything else: 0.014 is about 2.7 pixels at
    // 192.
    p.setPen(QPen(hair.darker(110), 0.014, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0.4, 0.4), QPointF(0.46, 0.395));
    p.drawLine(QPointF(0.54, 0.395), QPointF(0.6, 0.4));
    p.setPen(QPen(QColor(look.skin).darker(130), 0.01, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, anticlockwise from the right. From 200 over 140
    // degrees passes the bottom at 270, giving an upward-curving line; the mouth below uses the
    // same angles.
    p.drawArc(QRectF(0.48, 0.46, 0.04, 0.06), 200 * 16, 140 * 16);
    if (look.extras & kMustache) {
        // The moustache is a filled shape, so the brow and nose pen goes off here and a new one is
        // set for the mouth.
        p.setPen(Qt::NoPen);
        p.setBrush(hair);
        QPainterPath m;
        m.moveTo(0.44, 0.545);
        m.quadTo(0.5, 0.51, 0.56, 0.545);
        m.quadTo(0.5, 0.535, 0.44, 0.545);
        p.drawPath(m);
    }
    p.setPen(QPen(QColor("#8e3b35"), 0.013, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(0.45, 0.52, 0.1, 0.06), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    if (look.extras & kBlush) {
        p.setBrush(QColor(240, 110, 110, 70));
        Ellipse(p, 0.38, 0.52, 0.035, 0.022);
        Ellipse(p, 0.62, 0.52, 0.035, 0.022);
    }
    // Last, with nearly clear lenses, so the eyes stay visible through them.
    if (look.extras & kGlasses) {
        p.setBrush(QColor(255, 255, 255, 40));
        p.setPen(QPen(QColor("#263238"), 0.012));
        Ellipse(p, 0.43, 0.45, 0.05, 0.04);
        Ellipse(p, 0.57, 0.45, 0.05, 0.04);
        p.drawLine(QPointF(0.48, 0.45), QPointF(0.52, 0.45));
        p.setPen(Qt::NoPen);
    }
}

}  // namespace

QImage AvatarPortrait::Render(int index, QSize size) {
    // The index check guards the table lookup; an empty size would leave nothing to paint on.
    if (index < 0 || index >= kCount || size.isEmpty()) return {};
    const Look& look = kLooks[index];
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on all positions are fractions of the picture. A size that is not square stretches
    // the portrait.
    p.scale(size.width(), size.height());
    QPainterPath badge;
    badge.addEllipse(QRectF(0.02, 0.02, 0.96, 0.96));
    QRadialGradient background(QPointF(0.4, 0.3), 0.8);
    background.setColorAt(0, QColor(look.background).lighter(140));
    background.setColorAt(1, QColor(look.background).darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(background);
    p.drawPath(badge);
    // Keeps shoulders and hair inside the round badge.
    p.setClipPath(badge);
    DrawBackHair(p, look);
    DrawBody(p, look);
    DrawHead(p, look);
    DrawFrontHair(p, look);
    DrawFace(p, look);
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    // The ring's stroke covers 0.0125 to 0.0375 from the border, and so hides the badge's edge at
    // 0.02. It needs the clip off to be drawn whole.
    p.setPen(QPen(QColor(255, 255, 255, 200), 0.025));
    p.drawEllipse(QRectF(0.025, 0.025, 0.95, 0.95));
    return image;
}

}  // namespace hokm::client
