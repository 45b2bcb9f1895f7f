import QtQuick
import Hokm

// The gold title ribbon across the top of a panel.
Rectangle {
    id: ribbon
    property alias text: label.text
    // A title from the language tables, in place of text.
    property string textKey
    width: Math.max(label.implicitWidth + 120, 420)
    height: 110
    radius: 55
    anchors.horizontalCenter: parent.horizontalCenter
    y: -height / 2
    border.color: "#fff1c2"
    border.width: 4
    gradient: Gradient {
        GradientStop { position: 0.0; color: "#ffd976" }
        GradientStop { position: 1.0; color: "#d99a2b" }
    }
    Text {
        id: label
        anchors.centerIn: parent
        color: "#3a2300"
        font.pixelSize: 54
        font.bold: true
        LocalizeRTLText { key: ribbon.textKey }
    }
}
