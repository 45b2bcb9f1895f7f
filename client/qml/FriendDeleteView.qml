import QtQuick
import Hokm

// The confirmation before a friend is removed: the friend's avatar and
// name, yes and no.
ModalPanel {
    id: panel
    required property FriendsPanel friends
    objectName: "deletePanel"
    visible: panel.friends.deletePanel
    cardHeight: 760

    PanelTitle { textKey: "friends.deleteTitle" }
    Avatar {
        id: avatar
        objectName: "deleteAvatarImg"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 100
        width: 190
        height: 190
        avatar: panel.friends.deleteAvatar
    }
    Text {
        objectName: "deleteNameTxt"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: avatar.bottom
        anchors.topMargin: 24
        width: parent.width - 100
        horizontalAlignment: Text.AlignHCenter
        text: panel.friends.deleteNameTxt
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "white"
        font.pixelSize: 52
        font.bold: true
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 400
        LocalizeRTLText { key: "friends.deleteQuestion" }
        color: "#d8e6de"
        font.pixelSize: 44
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 50
        spacing: 40
        GameButton {
            objectName: "confirmDelete"
            width: 320
            height: 130
            textKey: "friends.delete"
            faceTop: "#ff9a8a"
            faceBottom: "#c2412f"
            rim: "#ffe0da"
            textColor: "white"
            onClicked: panel.friends.OnBTN_ConfirmDelete()
        }
        GameButton {
            objectName: "cancelDelete"
            width: 320
            height: 130
            textKey: "settings.cancel"
            sound: TableButton.Sound.None
            onClicked: panel.friends.OnBTN_CancelDelete()
        }
    }
}
