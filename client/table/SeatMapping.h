#pragma once
// The table's one mapping from seats to the screen. Seats are places 1..4
// in playing order, as the server numbers them; offline, seat s is place
// s + 1 and the user is place 1. The user always sits at screen position 0
// (the bottom), the others follow in playing order, and the first score and
// trick pile are the user's team's.

namespace hokm::client {

class SeatMapping {
public:
    static constexpr int kOfflineUserPlace = 1;

    static constexpr bool IsPlace(int place) { return place >= 1 && place <= 4; }
    static constexpr int OfflinePlace(int seat) { return seat + 1; }

    // (place - myPlace) mod 4, or -1 when either is not a place.
    static constexpr int ScreenPosition(int place, int myPlace) {
        if (!IsPlace(place) || !IsPlace(myPlace)) return -1;
        const int position = place - myPlace;
        return position < 0 ? position + 4 : position;
    }

    // The place shown at screen position 0..3.
    static constexpr int PlaceAt(int position, int myPlace) { return (myPlace - 1 + position) % 4 + 1; }

    // Team 1 is places 1 and 3, team 2 places 2 and 4.
    static constexpr bool OnFirstTeam(int place) { return place % 2 == 1; }
};

}  // namespace hokm::client
