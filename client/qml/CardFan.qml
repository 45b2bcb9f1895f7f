import QtQuick

// The four aces fanned out under the title.
Item {
    id: fan
    property real cardWidth: 250
    width: cardWidth * 2.6
    height: cardWidth * 1.7
    Repeater {
        model: ["Hearts_14", "Spades_14", "Diamonds_14", "Clubs_14"]
        Image {
            required property string modelData
            required property int index
            width: fan.cardWidth
            height: fan.cardWidth * 1.4
            x: fan.width / 2 - width / 2 + (index - 1.5) * fan.cardWidth * 0.44
            y: fan.cardWidth * 0.2 + Math.abs(index - 1.5) * fan.cardWidth * 0.1
            rotation: (index - 1.5) * 12
            transformOrigin: Item.Bottom
            source: "image://cards/Card_0/" + modelData
            sourceSize.width: 500
            sourceSize.height: 700
            smooth: true
            mipmap: true
            Rectangle {  // soft shadow under the card
                z: -1
                x: fan.cardWidth * 0.04
                y: fan.cardWidth * 0.056
                width: parent.width
                height: parent.height
                radius: fan.cardWidth * 0.07
                color: "#50000000"
            }
        }
    }
}
