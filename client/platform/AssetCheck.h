#pragma once
// Start-up check that every bundled asset is present and loadable: each
// card design with its 52 faces and back, the fonts and the sound set. Each
// problem names the asset ("Card_2/Spades_12: ...", "sound shuffle: ...").

#include <QString>
#include <QStringList>
#include <functional>
#include <thread>
#include <vector>

namespace hokm::client {

class CardDesignLibrary;

class AssetCheck {
public:
    explicit AssetCheck(CardDesignLibrary& designs) : designs_(designs) {}

    // All problems found; empty when every asset is fine.
    QStringList Run() const;
    // What the start needs: the design in use, the fonts and the sounds.
    QStringList RunForStart(int designInUse) const;

    QStringList CheckCardDesigns() const;
    QStringList CheckCardDesign(int design) const;
    // Checks the bundled designs other than the one in use on a thread of
    // its own (each opened there and let go after), then hands the problems
    // to report on the main thread. Join the returned thread before exit.
    static std::thread CheckOtherDesignsInBackground(int designInUse,
                                                     std::function<void(const QStringList&)> report);
    static QStringList CheckFonts(const QStringList& paths);
    // Sounds by name, read from pathOf(name).
    static QStringList CheckSounds(const QStringList& names, QString (*pathOf)(const QString&));

private:
    CardDesignLibrary& designs_;
};

}  // namespace hokm::client
