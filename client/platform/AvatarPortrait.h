#pragma once
// The player avatars: sixteen drawn portraits (index 0..15) on round
// coloured badges. Indexes 1, 4, 7, 9, 14 are women, 0, 2, 5, 6, 8, 10, 13
// men and 3, 11, 12, 15 could be either, matching the bot identity lists.

#include <QImage>
#include <QSize>

namespace hokm::client {

class AvatarPortrait {
public:
    static constexpr int kCount = 16;
    // Null for an index outside 0..15.
    static QImage Render(int index, QSize size);
};

}  // namespace hokm::client
