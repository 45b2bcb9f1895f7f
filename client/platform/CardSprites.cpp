/*
 * Turns a card's sprite name into the id of the SVG element that draws it, and lists the names of
 * the whole deck. ElementId checks both halves of the name, then joins the words of the two
 * helpers as rank_suit.
 */
#include "client/platform/CardSprites.h"

#include "rules/Card.h"

namespace hokm::client {
namespace {

QString RankElement(int rank) {
    switch (rank) {
        case 11: return QStringLiteral("jack");
        case 12: return QStringLiteral("queen");
        case 13: return QStringLiteral("king");
        // The ace ranks highest as 14 but is drawn by the element numbered 1.
        case 14: return QStringLiteral("1");
        default: return QString::number(rank);
    }
}

QString SuitElement(hokm::Suit suit) {
    switch (suit) {
        case hokm::Suit::Clubs: return QStringLiteral("club");
        case hokm::Suit::Diamonds: return QStringLiteral("diamond");
        case hokm::Suit::Spades: return QStringLiteral("spade");
        case hokm::Suit::Hearts: return QStringLiteral("heart");
    }
    return {};
}

}  // namespace

std::optional<QString> CardSprites::ElementId(const QString& spriteName) {
    if (spriteName == QLatin1String(kBack)) return QString::fromLatin1(kBack);
    QStringList parts = spriteName.split('_');
    if (parts.size() != 2) return std::nullopt;
    auto suit = hokm::SuitFromName(parts[0].toStdString());
    bool isNumber = false;
    int rank = parts[1].toInt(&isNumber);
    // Comparing with QString::number refuses spellings such as "014" or "+7", which toInt accepts,
    // so each card has just one valid name. "Hearts_14" passes and gives "1_heart".
    if (!suit || !isNumber || rank < 2 || rank > 14 || parts[1] != QString::number(rank)) return std::nullopt;
    return RankElement(rank) + '_' + SuitElement(*suit);
}

QStringList CardSprites::AllSpriteNames() {
    QStringList names;
    for (hokm::Suit suit : hokm::kAllSuits)
        for (int rank = 2; rank <= 14; ++rank)
            names << QString::fromStdString(hokm::Card(suit, static_cast<hokm::Rank>(rank)).GetSpriteName());
    names << QString::fromLatin1(kBack);
    return names;
}

}  // namespace hokm::client
