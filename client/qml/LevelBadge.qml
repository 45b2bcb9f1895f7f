import QtQuick

// A player's level in a round badge, worn on an avatar's corner.
Rectangle {
    property alias text: label.text
    // The label's own name, for what reads the level back.
    property alias labelName: label.objectName

    width: 46
    height: 46
    radius: 23
    color: "#3b7ddd"
    border.color: "white"
    border.width: 3

    Text {
        id: label
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: 24
        font.bold: true
    }
}
