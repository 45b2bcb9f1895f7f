import QtQuick
import Hokm

// One row of the friends page: the player (tap for the profile card), the
// pending and unread-chat markers, and the buttons of the row's kind.
Rectangle {
    id: row
    required property FriendItem item
    objectName: "friendRow_" + item.userId
    width: ListView.view ? ListView.view.width : 920
    height: 170
    radius: 30
    color: "#b0132a22"
    border.color: row.item.chatDot ? "#ff8a7a" : "#60e8c674"
    border.width: 3

    Avatar {
        id: avatar
        width: 124
        height: 124
        anchors.left: parent.left
        anchors.leftMargin: 22
        anchors.verticalCenter: parent.verticalCenter
        avatar: row.item.avatar
        vip: row.item.vip
    }
    MouseArea {
        objectName: "showProfile"
        anchors.left: parent.left
        anchors.right: info.right
        height: parent.height
        onClicked: row.item.OnBTN_ShowProfile()
    }
    Column {
        id: info
        anchors.left: avatar.right
        anchors.leftMargin: 22
        anchors.right: buttons.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Text {
            objectName: "rowNameTxt"
            width: parent.width
            text: row.item.nametxt
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 42
            font.bold: true
            height: 52
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
        Text {
            objectName: "rowUserTxt"
            width: parent.width
            text: "ID: " + row.item.userTxt
            textFormat: Text.PlainText
            color: "#c8d8cf"
            font.pixelSize: 30
            height: 38
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
        Row {
            spacing: 22
            Row {
                spacing: 6
                AppIcon { name: "xp"; width: 40; height: 40 }
                Text {
                    objectName: "rowLvlTxt"
                    text: row.item.lvlTxt
                    color: "#ffe08a"
                    font.pixelSize: 32
                    font.bold: true
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Row {
                spacing: 6
                AppIcon { name: "coin"; width: 40; height: 40 }
                Text {
                    objectName: "rowCoinTxt"
                    text: row.item.coinTxt
                    color: "#ffe08a"
                    font.pixelSize: 32
                    font.bold: true
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Row {
                objectName: "pendingObj"
                visible: row.item.pendingObj
                spacing: 4
                AppIcon { name: "hourglass"; width: 38; height: 38 }
                Text {
                    LocalizeRTLText { key: "friends.pending" }
                    color: "#fff1c2"
                    font.pixelSize: 30
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        IconButton {
            objectName: "btnChat"
            visible: row.item.btnChat
            icon: "chat"
            tint: "#bfe6ff"
            onClicked: row.item.OnBTN_Chat()
            MarkerDot {
                objectName: "chatDot"
                visible: row.item.chatDot
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: -6
            }
        }
        IconButton {
            objectName: "btnSendReq"
            visible: row.item.btnSendReq
            icon: "add_friend"
            tint: "#9be3a8"
            onClicked: row.item.OnBTN_SendReq()
        }
        IconButton {
            objectName: "reqAccept"
            visible: row.item.reqAccept
            icon: "check"
            tint: "#9be3a8"
            onClicked: row.item.OnBTN_AcceptReq()
        }
        IconButton {
            objectName: "reqDecline"
            visible: row.item.reqDecline
            icon: "decline"
            tint: "#ffb3a8"
            onClicked: row.item.OnBTN_DeclineReq()
        }
        IconButton {
            objectName: "btnDel"
            visible: row.item.btnDel
            icon: "delete"
            tint: "#ffd0c8"
            onClicked: row.item.OnBTN_Delete()
        }
    }
}
