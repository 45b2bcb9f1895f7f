import QtQuick
import Hokm

// The public chat room over the menu.
ModalPanel {
    id: panel
    required property PublicChatPanel chat
    objectName: "publicChatPanel"
    visible: panel.chat.shown
    cardWidth: 1000
    cardHeight: 1640

    PanelTitle { textKey: "chat.publicTitle" }
    CloseButton {
        objectName: "closePublicChat"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: -30
        onClicked: panel.chat.OnBTN_Close()
    }
    ChatView {
        x: 40
        y: 90
        width: parent.width - 80
        height: parent.height - y - 40
        log: panel.chat.log
        onSend: panel.chat.OnBTN_SendChat()
    }
}
