import QtQuick
import Hokm

// The app's button face: it darkens and sinks a little while pressed, makes
// its sound (the click unless told otherwise) and emits `clicked`. Its
// content goes inside.
Rectangle {
    id: button
    enum Sound { Click, Button, Footer, None }
    property color faceColor: "#f2c14e"
    property color pressedColor: Qt.darker(faceColor, 1.12)
    property int sound: TableButton.Sound.Click
    readonly property bool pressed: press.pressed
    signal clicked()

    color: pressed ? pressedColor : faceColor
    scale: pressed ? 0.94 : 1
    Behavior on scale { NumberAnimation { duration: 80 } }

    MouseArea {
        id: press
        anchors.fill: parent
        onClicked: {
            if (SoundManager) {
                if (button.sound === TableButton.Sound.Click) SoundManager.PlayClickSfx()
                else if (button.sound === TableButton.Sound.Button) SoundManager.PlayBtnSfx()
                else if (button.sound === TableButton.Sound.Footer) SoundManager.PlayFooterBtnSfx()
            }
            button.clicked()
        }
    }
}
