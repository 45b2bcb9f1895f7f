import QtQuick
import Hokm

// Beside one player panel: on the user's own the chat and emoji buttons
// (when the game allows them), on the others' the gift button.
Item {
    id: buttons
    required property PlayerHud hud
    required property QuickChat chat
    required property int position
    readonly property point centre: TableGeometry.toLayout(hud.centre)
    // Towards the middle of the table.
    readonly property bool onLeft: centre.x < TableGeometry.width / 2
    x: centre.x
    y: centre.y
    z: 60

    component RoundButton: TableButton {
        property string icon
        width: 96; height: 96; radius: 48
        faceColor: "#f8f3e3"
        border.color: "#e8c674"; border.width: 4
        AppIcon { anchors.centerIn: parent; width: 58; height: 58; name: parent.icon }
    }

    Row {
        visible: buttons.hud.isMe
        x: 110
        y: -90
        spacing: 16
        RoundButton {
            objectName: "chatButton"
            icon: "chat"
            visible: buttons.hud.chatBtnVisible
            onClicked: buttons.chat.emojiPanel.OnBTN_OpenChatEmoji(true)
        }
        RoundButton {
            objectName: "emojiButton"
            icon: "emoji"
            visible: buttons.hud.emojiBtnVisible
            onClicked: buttons.chat.emojiPanel.OnBTN_OpenChatEmoji(false)
        }
    }

    TableButton {
        objectName: "giftButton" + buttons.position
        visible: !buttons.hud.isMe && buttons.chat.giftsOffered && buttons.hud.playerIndex > 0
        width: 64; height: 64; radius: 32
        x: buttons.onLeft ? 70 : -70 - width
        y: -28
        faceColor: "#c0392b"
        border.color: "white"; border.width: 3
        onClicked: buttons.hud.OnBTN_Gift(buttons.hud.playerIndex)
        AppIcon { anchors.centerIn: parent; width: 42; height: 42; name: "gift" }
    }
}
