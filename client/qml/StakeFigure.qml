import QtQuick
import Hokm

// One figure of a stake row: icon, number and what it is, one over another.
Column {
    id: figure
    property string icon
    property int value
    property string label
    width: 148
    spacing: 2
    AppIcon {
        name: figure.icon
        width: 64
        height: 64
        anchors.horizontalCenter: parent.horizontalCenter
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: figure.value
        color: "white"
        font.pixelSize: 42
        font.bold: true
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 24
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: figure.label
        color: "#d8e8d8"
        font.pixelSize: 28
    }
}
