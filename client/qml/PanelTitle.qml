import QtQuick

// The gold title ribbon across the top of a panel.
Rectangle {
    property alias text: label.text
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
    }
}
