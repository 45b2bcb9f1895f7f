import QtQuick
import Hokm

// The app's button: a rounded gradient face with an optional icon and a
// label; it sinks while pressed and makes its sound when clicked.
Item {
    id: button
    enum Sound { Click, Button, Footer, None }

    property string text
    property string icon
    property real fontSize: 52
    property real iconSize: height * 0.62
    property color faceTop: "#ffd976"
    property color faceBottom: "#e8a934"
    property color rim: "#fff1c2"
    property color textColor: "#3a2300"
    property real radius: height / 2
    property int sound: GameButton.Sound.Button
    readonly property bool pressed: area.pressed
    signal clicked()

    implicitWidth: 520
    implicitHeight: 150
    opacity: enabled ? 1 : 0.5

    Rectangle {
        id: face
        anchors.fill: parent
        radius: button.radius
        scale: area.pressed ? 0.95 : 1
        Behavior on scale { NumberAnimation { duration: 80 } }
        border.color: button.rim
        border.width: Math.max(2, button.height * 0.03)
        gradient: Gradient {
            GradientStop { position: 0.0; color: area.pressed ? Qt.darker(button.faceTop, 1.12) : button.faceTop }
            GradientStop { position: 1.0; color: area.pressed ? Qt.darker(button.faceBottom, 1.12) : button.faceBottom }
        }
        // A soft shine over the upper half.
        Rectangle {
            x: parent.radius * 0.4
            y: parent.border.width + 2
            width: parent.width - 2 * x
            height: parent.height * 0.42
            radius: height / 2
            color: "#30ffffff"
        }
        Row {
            anchors.centerIn: parent
            spacing: button.text !== "" && button.icon !== "" ? button.height * 0.12 : 0
            AppIcon {
                name: button.icon
                visible: button.icon !== ""
                width: visible ? button.iconSize : 0
                height: button.iconSize
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: button.text
                visible: text !== ""
                color: button.textColor
                font.pixelSize: button.fontSize
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: {
            if (SoundManager) {
                if (button.sound === GameButton.Sound.Click) SoundManager.PlayClickSfx()
                else if (button.sound === GameButton.Sound.Button) SoundManager.PlayBtnSfx()
                else if (button.sound === GameButton.Sound.Footer) SoundManager.PlayFooterBtnSfx()
            }
            button.clicked()
        }
    }
}
