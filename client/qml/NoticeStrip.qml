import QtQuick

// The short notice strip near the top of the menu.
Rectangle {
    id: strip
    property alias text: label.text
    property bool shown: false
    objectName: "notifPanel"
    width: Math.min(label.implicitWidth + 120, 980)
    height: 120
    radius: 60
    color: "#e6101820"
    border.color: "#e8c674"
    border.width: 4
    visible: opacity > 0
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 200 } }
    Text {
        id: label
        objectName: "notifTxt"
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: 46
    }
}
