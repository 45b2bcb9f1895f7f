#pragma once
// What a player panel shows of a server account: the display name and the
// packed avatar text ("avatar|...|level|coins|...|vip").

#include <QString>
#include <QStringList>

namespace hokm::client {

struct PlayerProfile {
    QString userId;
    QString displayName;
    QString avatarUrl;

    // Piece n of the packed text, empty when missing.
    QString Piece(int n) const {
        const QStringList pieces = avatarUrl.split('|');
        return n < pieces.size() ? pieces[n] : QString();
    }
    int AvatarIndex() const { return Piece(0).toInt(); }
    int Level() const { return Piece(2).toInt(); }
    QString Coins() const { return Piece(3); }
    bool Vip() const { return Piece(5).toInt() == 1; }
};

}  // namespace hokm::client
