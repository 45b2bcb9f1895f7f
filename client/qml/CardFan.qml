import QtQuick

// The four aces fanned out under the title.
Item {
    id: fan
    property real cardWidth: 250
    width: cardWidth * 2.6
    height: cardWidth * 1.7

    // One ace, slot 0 to 3 from the left.
    component Ace: Image {
        id: ace
        required property int slot
        required property string face
        required property real size
        width: size
        height: size * 1.4
        x: size * 1.3 - width / 2 + (slot - 1.5) * size * 0.44
        y: size * 0.2 + Math.abs(slot - 1.5) * size * 0.1
        rotation: (slot - 1.5) * 12
        transformOrigin: Item.Bottom
        source: "image://cards/Card_0/" + face
        sourceSize.width: 500
        sourceSize.height: 700
        smooth: true
        mipmap: true
        Rectangle {  // soft shadow under the card
            z: -1
            x: ace.size * 0.04
            y: ace.size * 0.056
            width: ace.width
            height: ace.height
            radius: ace.size * 0.07
            color: "#50000000"
        }
    }

    Ace { slot: 0; face: "Hearts_14"; size: fan.cardWidth }
    Ace { slot: 1; face: "Spades_14"; size: fan.cardWidth }
    Ace { slot: 2; face: "Diamonds_14"; size: fan.cardWidth }
    Ace { slot: 3; face: "Clubs_14"; size: fan.cardWidth }
}
