import QtQuick
import Hokm

// A player's round avatar picture on a gold rim, with the VIP crown.
Item {
    id: avatarView
    property int avatar: 0
    property bool vip: false
    width: 120
    height: 120

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "#0b2a20"
        border.color: "#f2c14e"
        border.width: Math.max(3, avatarView.width * 0.04)
    }
    Image {
        anchors.fill: parent
        anchors.margins: avatarView.width * 0.07
        source: "image://avatars/" + avatarView.avatar
        sourceSize.width: 256
        sourceSize.height: 256
        smooth: true
    }
    AppIcon {
        objectName: "avatarVip"
        name: "vip"
        visible: avatarView.vip
        width: avatarView.width * 0.46
        height: width
        x: -width * 0.18
        y: -height * 0.38
        rotation: -20
    }
}
