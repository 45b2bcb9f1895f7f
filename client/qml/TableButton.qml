import QtQuick
import Hokm

// A button of the table screen: a face that darkens and sinks a little while
// pressed, the click sound and `clicked`. Its content goes inside.
Rectangle {
    id: button
    property color faceColor: "#f2c14e"
    property color pressedColor: Qt.darker(faceColor, 1.12)
    readonly property bool pressed: press.pressed
    signal clicked()

    color: pressed ? pressedColor : faceColor
    scale: pressed ? 0.94 : 1
    Behavior on scale { NumberAnimation { duration: 80 } }

    MouseArea {
        id: press
        anchors.fill: parent
        onClicked: {
            if (SoundManager) SoundManager.PlayClickSfx()
            button.clicked()
        }
    }
}
