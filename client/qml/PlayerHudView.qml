import QtQuick
import Hokm

// A player panel: avatar with the turn timer ring, name plate, level badge,
// coins and the hakem's crown. It places itself on the table at its hud's centre.
Item {
    id: panel
    required property PlayerHud hud
    readonly property point centre: TableGeometry.toLayout(hud.centre)
    readonly property point marker: TableGeometry.toLayout(hud.markerPosition)
    width: 190
    height: 210
    x: centre.x - width / 2
    y: centre.y - height / 2

    // Glow while it is this player's turn.
    Rectangle {
        anchors.centerIn: avatarFrame
        width: avatarFrame.width + 30
        height: width
        radius: width / 2
        color: "#33fff3b0"
        visible: panel.hud.timerRunning
    }

    Rectangle {
        id: avatarFrame
        width: 132
        height: 132
        radius: 26
        anchors.horizontalCenter: parent.horizontalCenter
        y: 6
        color: "#1c2b3a"
        border.color: "#e8c674"
        border.width: 5

        Image {
            anchors.fill: parent
            anchors.margins: 12
            source: "image://avatars/" + panel.hud.avatar
            sourceSize.width: 240
            sourceSize.height: 240
            smooth: true
            mipmap: true
        }
    }

    TimerRing {
        anchors.centerIn: avatarFrame
        width: avatarFrame.width + 22
        height: width
        fill: panel.hud.timerFill
    }

    Rectangle {
        id: namePlate
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: avatarFrame.bottom
        anchors.topMargin: -10
        width: Math.max(150, nameText.implicitWidth + 34)
        height: 46
        radius: 23
        color: "#e61d2733"
        border.color: "#e8c674"
        border.width: 2
        Text {
            id: nameText
            anchors.centerIn: parent
            text: panel.hud.nameTxt
            color: "white"
            font.pixelSize: 28
            font.bold: true
        }
    }

    // Level badge.
    LevelBadge {
        objectName: "levelBadge"
        visible: panel.hud.levelTxt !== "" && panel.hud.levelTxt !== "0"
        x: avatarFrame.x - 12
        y: avatarFrame.y - 8
        text: panel.hud.levelTxt
    }

    Row {
        visible: panel.hud.coinTxt !== "" || panel.hud.borTxt !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: namePlate.bottom
        anchors.topMargin: 4
        spacing: 6
        TableIcon { kind: "coin"; width: 28; height: 28; visible: panel.hud.coinTxt !== "" }
        Text { text: panel.hud.coinTxt; color: "#ffe7a0"; font.pixelSize: 24; visible: panel.hud.coinTxt !== "" }
        TableIcon { kind: "diamond"; color: "#8fe3ff"; width: 26; height: 26; visible: panel.hud.borTxt !== "" }
        Text { text: panel.hud.borTxt; color: "#c9f1ff"; font.pixelSize: 24; visible: panel.hud.borTxt !== "" }
    }

    // VIP badge.
    Rectangle {
        objectName: "vipBadge"
        visible: panel.hud.vip
        x: avatarFrame.x + avatarFrame.width - width + 10
        y: avatarFrame.y + avatarFrame.height - height + 4
        width: 58; height: 30; radius: 15
        color: "#7a3cc9"
        border.color: "#f2c14e"; border.width: 2
        Text {
            anchors.centerIn: parent
            color: "#f2c14e"; font.pixelSize: 18; font.bold: true
            LocalizeRTLText { key: "table.vip" }
        }
    }

    // Worn on the frame's top edge, between the level badge and the friend
    // button; at the top seat it stays under the trick piles.
    TableIcon {
        id: crown
        objectName: "crown"
        kind: "crown"
        width: 52
        height: 52
        x: panel.marker.x - panel.x - width / 2
        y: panel.marker.y - panel.y - height / 2
        visible: panel.hud.hakemFlag
    }

    // Friend request (online, other people's panels).
    TableButton {
        objectName: panel.objectName + "FriendButton"
        visible: panel.hud.friendBtnVisible
        x: avatarFrame.x + avatarFrame.width - width / 2 - 4
        y: avatarFrame.y - height / 2 + 10
        width: 54; height: 54; radius: 27
        faceColor: "#2f9e5b"
        border.color: "white"; border.width: 3
        onClicked: panel.hud.OnBTN_SendFriendReq()
        Text {
            anchors.centerIn: parent
            text: "+"
            color: "white"; font.pixelSize: 40; font.bold: true
        }
    }

    // A dropped player: the avatar dims and a strip across it says who
    // plays the seat now (reconnecting, then a bot until the player is back).
    Rectangle {
        objectName: "connectionState"
        visible: panel.hud.connectionState !== PlayerHud.Connected
        anchors.fill: avatarFrame
        radius: avatarFrame.radius
        color: "#a0101820"
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            anchors.horizontalCenter: parent.horizontalCenter
            // A little wider than the avatar, never past it by more: the
            // panels at the screen's edges must keep the whole strip on it.
            width: parent.width + 24
            height: stateText.implicitHeight + 10
            radius: 12
            color: panel.hud.connectionState === PlayerHud.Bot ? "#d05a2a" : "#e0a020"
            border.color: "white"
            border.width: 2
            Text {
                id: stateText
                objectName: "connectionStateText"
                anchors.centerIn: parent
                width: parent.width - 10
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: "white"
                font.pixelSize: 18
                font.bold: true
                LocalizeRTLText {
                    key: panel.hud.connectionState === PlayerHud.Bot ? "table.seat.bot" : "table.seat.reconnecting"
                }
            }
        }
    }

    // Chat and emoji bubbles (online).
    Rectangle {
        visible: panel.hud.chatVisible || panel.hud.emojiVisible
        anchors.bottom: avatarFrame.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.max(90, chatText.implicitWidth + 30)
        height: panel.hud.emojiVisible ? 96 : 56
        radius: 18
        color: "white"
        Text {
            id: chatText
            anchors.centerIn: parent
            visible: panel.hud.chatVisible
            text: panel.hud.chatTxt
            font.pixelSize: 26
            color: "#222"
        }
        Image {
            anchors.centerIn: parent
            visible: panel.hud.emojiVisible && panel.hud.emojiImg !== ""
            source: panel.hud.emojiImg
            width: 80
            height: 80
        }
    }
}
