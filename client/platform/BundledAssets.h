#pragma once
// Where the assets bundled into the app live (Qt resources prepared at build
// time from Debian packages: card designs, fonts; the synthesised sounds).

#include <QString>
#include <QStringList>
#include <QUrl>

namespace hokm::client {

class BundledAssets {
public:
    static constexpr int kCardDesignCount = 5;
    static constexpr int kAvatarCount = 16;

    // ":/cards/design{n}.svgz"
    static QString CardDesignPath(int design);
    // "qrc:/sounds/{name}.wav"
    static QUrl SoundUrl(const QString& name);
    static QString SoundPath(const QString& name);
    static QStringList SoundNames();
    // The bundled fonts, the first one being the app font.
    static QStringList FontPaths();
    static QString AppFontFamily() { return QStringLiteral("Noto Sans Arabic"); }
};

}  // namespace hokm::client
