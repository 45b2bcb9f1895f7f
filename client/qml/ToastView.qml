import QtQuick
import Hokm

// A short notice near the bottom of every screen.
Rectangle {
    id: toast
    objectName: "toast"
    anchors.horizontalCenter: parent.horizontalCenter
    y: 1640
    width: Math.min(label.implicitWidth + 100, 980)
    height: 110
    radius: 55
    color: "#e6202428"
    visible: opacity > 0
    opacity: DesktopShare.toastShown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 150 } }
    Text {
        id: label
        objectName: "toastTxt"
        anchors.centerIn: parent
        text: DesktopShare.toastText
        color: "white"
        font.pixelSize: 42
    }
}
