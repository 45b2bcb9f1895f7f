import QtQuick
import Hokm

// A choice among a few (the game's length, the opponents' level): a pale
// button whose gold face fades in while it is the chosen one.
ButtonToggle {
    id: choice
    property string text
    property bool chosen: false
    width: 220
    height: 120
    initActive: chosen
    onChosenChanged: toggleActive(chosen)

    Rectangle {  // the active picture
        anchors.fill: parent
        radius: 30
        opacity: 0
        border.color: "#fff1c2"
        border.width: 4
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#ffd976" }
            GradientStop { position: 1.0; color: "#e8a934" }
        }
    }
    Rectangle {
        z: -1
        anchors.fill: parent
        radius: 30
        color: "#2a3a48"
        border.color: "#70e8c674"
        border.width: 3
    }
    Text {
        anchors.centerIn: parent
        text: choice.text
        color: choice.isActive ? "#3a2300" : "white"
        font.pixelSize: 46
        font.bold: true
    }
}
