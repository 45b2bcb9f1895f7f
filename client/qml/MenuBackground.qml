import QtQuick

// The felt-green backdrop of the menu and the loading screen, with the four
// suits faintly in the corners.
Rectangle {
    anchors.fill: parent
    gradient: Gradient {
        GradientStop { position: 0.0; color: "#17543f" }
        GradientStop { position: 0.55; color: "#0d3527" }
        GradientStop { position: 1.0; color: "#061a12" }
    }
    Repeater {
        model: [
            { suit: "Spades", x: -60, y: 380, size: 420, turn: -18 },
            { suit: "Hearts", x: 760, y: 560, size: 380, turn: 16 },
            { suit: "Diamonds", x: -40, y: 1240, size: 340, turn: 12 },
            { suit: "Clubs", x: 720, y: 1380, size: 400, turn: -14 }
        ]
        Image {
            required property var modelData
            x: modelData.x
            y: modelData.y
            width: modelData.size
            height: modelData.size
            rotation: modelData.turn
            opacity: 0.05
            source: "image://hokm/Hokm_" + modelData.suit
            sourceSize.width: 256
            sourceSize.height: 256
        }
    }
}
