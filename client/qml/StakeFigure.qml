import QtQuick
import Hokm

// One figure of a stake row: icon, number and what it is.
Row {
    id: figure
    property string icon
    property int value
    property string label
    spacing: 12
    AppIcon {
        name: figure.icon
        width: 66
        height: 66
        anchors.verticalCenter: parent.verticalCenter
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        Text {
            text: figure.value
            color: "white"
            font.pixelSize: 44
            font.bold: true
        }
        Text {
            text: figure.label
            color: "#d8e8d8"
            font.pixelSize: 28
        }
    }
}
