import QtQuick
import Hokm

// The menu's button: a rounded gradient face with an optional icon and a
// label, over the app's button face (press, sound, clicked).
TableButton {
    id: button
    property string text
    // A label from the language tables, in place of text.
    property string textKey
    // What the key's text holds as %1, %2, ...
    property var textArguments: []
    property string icon
    property real fontSize: 52
    property real iconSize: height * 0.62
    property color faceTop: "#ffd976"
    property color faceBottom: "#e8a934"
    property color rim: "#fff1c2"
    property color textColor: "#3a2300"

    implicitWidth: 520
    implicitHeight: 150
    radius: height / 2
    sound: TableButton.Sound.Button
    opacity: enabled ? 1 : 0.5
    border.color: rim
    border.width: Math.max(2, height * 0.03)
    gradient: Gradient {
        GradientStop { position: 0.0; color: button.pressed ? Qt.darker(button.faceTop, 1.12) : button.faceTop }
        GradientStop { position: 1.0; color: button.pressed ? Qt.darker(button.faceBottom, 1.12) : button.faceBottom }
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
        spacing: (button.text !== "" || button.textKey !== "") && button.icon !== "" ? button.height * 0.12 : 0
        AppIcon {
            name: button.icon
            visible: button.icon !== ""
            width: button.icon !== "" ? button.iconSize : 0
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
            LocalizeRTLText { key: button.textKey; arguments: button.textArguments }
        }
    }
}
