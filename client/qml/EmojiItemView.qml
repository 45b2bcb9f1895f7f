import QtQuick
import Hokm

// One phrase (a wide line) or emoji (a square) of the quick-chat panel, with
// its star that keeps it on the saved tab.
TableButton {
    id: cell
    required property EmojiItem item
    objectName: (item.isChat ? "chatItem" : "emojiItem") + item.itemId
    visible: !item.hidden
    width: item.isChat ? 445 : 140
    height: item.isChat ? 100 : 140
    radius: 24
    faceColor: "white"
    border.color: "#d9c7a0"
    border.width: 3
    onClicked: cell.item.OnBTN_Click()

    Text {
        visible: cell.item.isChat
        anchors.verticalCenter: parent.verticalCenter
        x: 24
        width: parent.width - 100
        elide: Text.ElideRight
        text: cell.item.chatTxt
        color: "#2b2b2b"
        font.pixelSize: 32
        LocalizeRTLText {}
    }
    Image {
        visible: !cell.item.isChat
        anchors.centerIn: parent
        width: 96; height: 96
        source: cell.item.img
        sourceSize.width: 128; sourceSize.height: 128
        smooth: true
        mipmap: true
    }

    TableButton {
        objectName: "saveToggle"
        width: 56; height: 56; radius: 28
        x: cell.item.isChat ? parent.width - width - 18 : parent.width - width + 8
        y: cell.item.isChat ? (parent.height - height) / 2 : -8
        faceColor: "transparent"
        onClicked: cell.item.OnBTN_ToggleSave()
        AppIcon {
            anchors.centerIn: parent
            width: 40; height: 40
            name: "xp"
            opacity: cell.item.isSaved ? 1 : 0.28
        }
    }
}
