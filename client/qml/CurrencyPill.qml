import QtQuick
import Hokm

// A balance in the header: its icon at the start of a dark pill and the
// number beside it. `slot` is where a flying icon lands.
Rectangle {
    id: pill
    property string icon
    property string value
    property alias slot: picture
    width: 300
    height: 92
    radius: height / 2
    color: "#a0051610"
    border.color: "#70e8c674"
    border.width: 3
    AppIcon {
        id: picture
        name: pill.icon
        width: 96
        height: 96
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: -14
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: picture.right
        anchors.right: parent.right
        anchors.rightMargin: 20
        horizontalAlignment: Text.AlignHCenter
        text: pill.value
        color: "white"
        font.pixelSize: 46
        font.bold: true
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 26
    }
}
