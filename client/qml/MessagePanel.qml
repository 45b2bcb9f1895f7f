import QtQuick
import Hokm

// The menu's message panel: the text and the button that closes it.
ModalPanel {
    id: panel
    required property Menu menu
    objectName: "messagePanel"
    visible: menu.messagePanel
    cardHeight: 520

    Text {
        objectName: "messageTxt"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 80
        width: parent.width - 100
        height: 240
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        text: panel.menu.messageTxt
        color: "white"
        font.pixelSize: 50
        lineHeight: 1.2
    }
    GameButton {
        objectName: "messageOk"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 50
        width: 320
        height: 130
        text: "باشه"
        fontSize: 52
        sound: TableButton.Sound.Click
        onClicked: panel.menu.ShowHideMessage(false, panel.menu.messageTxt)
    }
}
