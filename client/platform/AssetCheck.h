#pragma once
// Start-up check that every bundled asset is present and loadable: each
// card design with its 52 faces and back, the fonts and the sound set. Each
// problem names the asset ("Card_2/Spades_12: ...", "sound shuffle: ...").

#include <QString>
#include <QStringList>

namespace hokm::client {

class CardDesignLibrary;

class AssetCheck {
public:
    explicit AssetCheck(CardDesignLibrary& designs) : designs_(designs) {}

    // All problems found; empty when every asset is fine.
    QStringList Run() const;

    QStringList CheckCardDesigns() const;
    static QStringList CheckFonts(const QStringList& paths);
    // Sounds by name, read from pathOf(name).
    static QStringList CheckSounds(const QStringList& names, QString (*pathOf)(const QString&));

private:
    CardDesignLibrary& designs_;
};

}  // namespace hokm::client
