import QtQuick
import Hokm

// One of a table's terms: its label over its value, with an icon before it.
Column {
    id: term
    property string labelKey
    property string value
    property string icon
    spacing: 4
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        color: "#c9d6df"
        font.pixelSize: 30
        LocalizeRTLText { key: term.labelKey }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        AppIcon {
            visible: term.icon !== ""
            width: 44
            height: 44
            anchors.verticalCenter: parent.verticalCenter
            name: term.icon
        }
        Text {
            color: "white"
            font.pixelSize: 44
            font.bold: true
            text: term.value
            LocalizeRTLText {}
        }
    }
}
