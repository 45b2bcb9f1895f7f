import QtQuick
import Hokm

// A team's score frame: the rounds the team won, pulsing when it changes.
Item {
    id: frame
    // The team's label in the language tables.
    property string labelKey
    property string score: "0"
    property real pulse: 1
    property color accent: "#e8c674"
    property int tableStyle: 0
    width: 300
    height: 140

    Rectangle {
        anchors.fill: parent
        radius: 30
        gradient: Gradient {
            GradientStop { position: 0; color: ["#3a2a1a", "#2a2f45", "#3d1f2b", "#1f3a3a"][frame.tableStyle % 4] }
            GradientStop { position: 1; color: ["#1e140b", "#151827", "#200f16", "#0f1f1f"][frame.tableStyle % 4] }
        }
        border.color: frame.accent
        border.width: 5
    }

    Text {
        objectName: "label"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 10
        color: frame.accent
        font.pixelSize: 30
        font.bold: true
        LocalizeRTLText { key: frame.labelKey }
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 48
        text: frame.score
        color: "white"
        font.pixelSize: 68
        font.bold: true
        scale: frame.pulse
        z: 5
        // The language's font and its dark outline.
        LocalizeRTLText { outlineIndex: 1 }
    }
}
