#pragma once
// Card picture names: a card's sprite name ("Hearts_14", "back") and the
// element id that draws it inside a design's SVG ("1_heart", "back").

#include <QString>
#include <QStringList>
#include <optional>

namespace hokm::client {

class CardSprites {
public:
    static constexpr const char* kBack = "back";

    // Null for a name that is no card of the deck.
    static std::optional<QString> ElementId(const QString& spriteName);
    // The 52 face names in deck order, then "back".
    static QStringList AllSpriteNames();
};

}  // namespace hokm::client
