import QtQuick
import Hokm

// The direct chat with a friend, over the menu: the friend's avatar, name,
// level, coins and VIP crown above the chat.
ModalPanel {
    id: panel
    required property FriendChatPanel chat
    objectName: "friendChatPanel"
    visible: panel.chat !== null && panel.chat.shown
    cardWidth: 1000
    cardHeight: 1680

    Item {
        id: head
        x: 40
        y: 40
        width: parent.width - 80
        height: 170
        Avatar {
            id: avatar
            width: 150
            height: 150
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            avatar: panel.chat ? panel.chat.avatar : 0
            vip: panel.chat ? panel.chat.vip : false
        }
        Column {
            anchors.left: avatar.right
            anchors.leftMargin: 28
            anchors.right: close.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Text {
                objectName: "chatFriendNameTxt"
                width: parent.width
                text: panel.chat ? panel.chat.nametxt : ""
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 50
                font.bold: true
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Row {
                spacing: 30
                Row {
                    spacing: 8
                    AppIcon { name: "xp"; width: 46; height: 46 }
                    Text {
                        objectName: "chatFriendLvlTxt"
                        text: panel.chat ? panel.chat.lvlTxt : ""
                        color: "#ffe08a"
                        font.pixelSize: 36
                        font.bold: true
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                Row {
                    spacing: 8
                    AppIcon { name: "coin"; width: 46; height: 46 }
                    Text {
                        objectName: "chatFriendCoinTxt"
                        text: panel.chat ? panel.chat.coinTxt : ""
                        color: "#ffe08a"
                        font.pixelSize: 36
                        font.bold: true
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
        CloseButton {
            id: close
            objectName: "closeFriendChat"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            onClicked: if (panel.chat) panel.chat.OnBTN_Close()
        }
    }
    Rectangle {
        x: 40
        y: head.y + head.height + 16
        width: parent.width - 80
        height: 3
        color: "#70e8c674"
    }
    ChatView {
        x: 40
        y: head.y + head.height + 40
        width: parent.width - 80
        height: parent.height - y - 40
        log: panel.chat ? panel.chat.log : null
        onSend: if (panel.chat) panel.chat.OnBTN_SendChat()
    }
}
