import QtQuick
import Hokm

// A menu page's frame: the gold title ribbon over a dark, rimmed sheet with
// the page's emblem faint in the middle.
Item {
    id: frame
    property alias title: ribbon.text
    property string emblem
    default property alias content: sheet.data

    Rectangle {
        id: sheet
        anchors.fill: parent
        anchors.topMargin: 70
        anchors.leftMargin: 40
        anchors.rightMargin: 40
        anchors.bottomMargin: 20
        radius: 48
        color: "#c0081a13"
        border.color: "#e8c674"
        border.width: 4
        AppIcon {
            name: frame.emblem
            width: 360
            height: 360
            anchors.centerIn: parent
            opacity: 0.12
        }
        PanelTitle { id: ribbon }
    }
}
