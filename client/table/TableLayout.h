#pragma once
// Where things sit on the table, in table units: reference pixels of the
// 1080 x 1920 portrait layout, origin at the table centre, y up, rotations
// counter-clockwise. Screen positions: 0 the user (bottom), then playing
// order: 1 right, 2 top, 3 left.

#include <QPointF>
#include <array>

namespace hokm::client::layout {

inline constexpr double kWidth = 1080;
inline constexpr double kHeight = 1920;

inline constexpr double kCardWidth = 160;
inline constexpr double kCardHeight = 232;

struct Hand {
    QPointF position;
    double rotation;
    float curveRadius;
    float scale;
};
inline constexpr std::array<Hand, 4> kHands{{
    {{0, -712}, 0, 1200, 1.0f},
    {{425, 20}, 90, 520, 0.5f},
    {{0, 590}, 180, 600, 0.5f},
    {{-425, 20}, -90, 520, 0.5f},
}};

// Player panels by screen position, and where the hakem's crown sits on a panel.
inline constexpr std::array<QPointF, 4> kHudCentres{{{-395, -465}, {428, 370}, {-390, 600}, {-440, 370}}};
inline constexpr QPointF kMarkerOffset{0, 85};

inline constexpr std::array<QPointF, 4> kTrickHolders{{{0, -190}, {190, 0}, {0, 190}, {-190, 0}}};
inline constexpr QPointF kDeck{0, 0};
inline constexpr QPointF kTableCentre{0, 0};

// A card let go above this height is played (well clear of the hand).
inline constexpr double kPlayLineY = -430;

// Trick piles: seven backs at a fifth of a card's size; pile 1 under the
// user's score frame (right), pile 2 under the opponents' (left).
inline constexpr double kPileSpacing = 36;
inline constexpr QPointF kPile1FirstSlot{222, 735};
inline constexpr QPointF kPile2FirstSlot{-438, 735};

// Table units to the layout's pixels (origin at the top left, y down).
constexpr QPointF ToLayout(QPointF table) { return {kWidth / 2 + table.x(), kHeight / 2 - table.y()}; }

// Draw order of the card layers.
inline constexpr int kOtherHandsZ = 100;
inline constexpr int kTrickZ = 300;
inline constexpr int kUserHandZ = 400;
inline constexpr int kFlyingZ = 600;

}  // namespace hokm::client::layout
