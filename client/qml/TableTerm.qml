import QtQuick
import Hokm

// One of a table's terms: its label over its value, with an icon before it.
Column {
    id: term
    property string labelKey
    property string value
    property string icon
    // Smaller in a table's row of the browser.
    property int labelSize: 30
    property int valueSize: 44
    spacing: 4
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        color: "#c9d6df"
        font.pixelSize: term.labelSize
        LocalizeRTLText { key: term.labelKey }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        AppIcon {
            visible: term.icon !== ""
            width: term.valueSize
            height: term.valueSize
            anchors.verticalCenter: parent.verticalCenter
            name: term.icon
        }
        Text {
            color: "white"
            font.pixelSize: term.valueSize
            font.bold: true
            text: term.value
            LocalizeRTLText {}
        }
    }
}
