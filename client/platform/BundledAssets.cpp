/*
 * Builds resource paths from design numbers and sound names and lists the bundled sounds and
 * fonts. Nothing here checks that a file exists.
 */
#include "client/platform/BundledAssets.h"

namespace hokm::client {

QString BundledAssets::CardDesignPath(int design) {
    return QStringLiteral(":/cards/design%1.svgz").arg(design);
}

QString BundledAssets::SoundPath(const QString& name) {
    return QStringLiteral(":/sounds/%1.wav").arg(name);
}

// SoundPath begins with a colon, so "click" becomes "qrc:/sounds/click.wav".
QUrl BundledAssets::SoundUrl(const QString& name) { return QUrl(QStringLiteral("qrc") + SoundPath(name)); }

// AssetCheck goes by this list, so a sound left out of it is not checked at start.
QStringList BundledAssets::SoundNames() {
    return {"panel_open", "panel_close", "click",     "button",     "footer_button", "refuse",
            "win",        "lose",        "shuffle",   "trick_end",  "break",         "your_turn",
            "start_game", "card_1",      "card_2",    "card_3",     "card_4",        "music_loop"};
}

QStringList BundledAssets::FontPaths() {
    return {":/fonts/NotoSansArabic-Regular.ttf", ":/fonts/NotoSansArabic-Bold.ttf",
            ":/fonts/NotoSans-Regular.ttf", ":/fonts/NotoSans-Bold.ttf"};
}

}  // namespace hokm::client
