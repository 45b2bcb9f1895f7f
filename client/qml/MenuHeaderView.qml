import QtQuick
import Hokm

// The menu's header: the balances along the top (coins, diamonds, trophies),
// then the player: avatar with the VIP crown, name, level and xp bar.
Item {
    id: headerView
    required property MenuHeader header
    property bool offline: false
    // Where flying icons land, by currency (0 coin, 1 gem, 3 xp).
    readonly property var slots: ({ 0: coinHud.slot, 1: gemHud.slot, 3: levelStar })
    width: 1080
    height: 360

    Row {
        id: balances
        objectName: "balances"
        visible: !headerView.offline
        anchors.horizontalCenter: parent.horizontalCenter
        y: 34
        spacing: 40
        CurrencyPill { id: coinHud; objectName: "coinHud"; icon: "coin"; value: headerView.header.coinTxt }
        CurrencyPill { id: gemHud; objectName: "gemHud"; icon: "gem"; value: headerView.header.borTxt }
        CurrencyPill { objectName: "trophyHud"; icon: "trophy"; value: headerView.header.trophyTxt }
    }

    Rectangle {
        id: card
        x: 30
        y: 154
        width: parent.width - 60
        height: 190
        radius: 40
        color: "#b00a1f17"
        border.color: "#e8c674"
        border.width: 3

        Item {
            id: avatarBox
            width: 170
            height: 170
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 14
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "#0b2a20"
                border.color: "#f2c14e"
                border.width: 6
            }
            Image {
                objectName: "avatar"
                anchors.fill: parent
                anchors.margins: 10
                source: "image://avatars/" + headerView.header.avatar
                sourceSize.width: 256
                sourceSize.height: 256
                smooth: true
            }
            AppIcon {
                objectName: "vipMark"
                name: "vip"
                visible: headerView.header.vip
                width: 84
                height: 84
                x: -16
                y: -36
                rotation: -20
            }
        }

        Text {
            id: name
            objectName: "nameTxt"
            anchors.left: avatarBox.right
            anchors.leftMargin: 30
            anchors.right: parent.right
            anchors.rightMargin: 30
            y: 22
            text: headerView.offline ? "شما" : headerView.header.nameTxt
            color: "white"
            font.pixelSize: 52
            font.bold: true
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }

        Item {
            id: levelRow
            visible: !headerView.offline
            anchors.left: name.left
            anchors.right: name.right
            y: 96
            height: 76
            Item {
                id: levelStar
                width: 86
                height: 86
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                AppIcon { anchors.fill: parent; name: "xp" }
                Text {
                    objectName: "lvlTxt"
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: 4
                    text: headerView.header.lvlTxt
                    color: "#5c3b00"
                    font.pixelSize: 34
                    font.bold: true
                }
            }
            Rectangle {
                objectName: "xpBar"
                anchors.left: levelStar.right
                anchors.leftMargin: 16
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: 44
                radius: 22
                color: "#80000000"
                border.color: "#70e8c674"
                border.width: 3
                Rectangle {
                    x: 5
                    anchors.verticalCenter: parent.verticalCenter
                    height: parent.height - 10
                    width: Math.max(height, (parent.width - 10) * headerView.header.xpFill)
                    visible: headerView.header.xpFill > 0
                    radius: height / 2
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0.0; color: "#45c46b" }
                        GradientStop { position: 1.0; color: "#a8f07a" }
                    }
                }
                Text {
                    objectName: "xpTxt"
                    anchors.centerIn: parent
                    text: headerView.header.xpTxt
                    color: "white"
                    font.pixelSize: 28
                    font.bold: true
                    style: Text.Outline
                    styleColor: "#80000000"
                }
            }
        }
    }
}
