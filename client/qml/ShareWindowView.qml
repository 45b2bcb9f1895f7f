import QtQuick
import Hokm

// The desktop's share window: the text to share, copied or handed to the
// mail program or to WhatsApp.
ModalPanel {
    id: view
    objectName: "shareWindow"
    visible: DesktopShare.shareShown
    cardHeight: 1200

    PanelTitle { text: DesktopShare.shareTitle }
    CloseButton {
        objectName: "closeShareWindow"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: -30
        onClicked: DesktopShare.CloseShare()
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 90
        text: DesktopShare.shareSubject
        color: "#fff1c2"
        font.pixelSize: 40
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 160
        width: parent.width - 100
        height: 620
        radius: 30
        color: "#0d1a22"
        border.color: "#70e8c674"
        border.width: 3
        Text {
            objectName: "shareText"
            anchors.fill: parent
            anchors.margins: 30
            text: DesktopShare.shareText
            color: "white"
            font.pixelSize: 38
            // A long download link shrinks the text rather than spilling out.
            fontSizeMode: Text.Fit
            minimumPixelSize: 22
            wrapMode: Text.Wrap
            lineHeight: 1.1
        }
    }
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 50
        spacing: 24
        GameButton {
            objectName: "shareCopy"
            width: 700
            height: 110
            textKey: "share.copyText"
            icon: "copy"
            fontSize: 42
            sound: TableButton.Sound.Click
            onClicked: DesktopShare.CopyShareText()
        }
        Row {
            spacing: 20
            GameButton {
                objectName: "shareMail"
                width: 340
                height: 110
                textKey: "share.email"
                icon: "mail"
                fontSize: 42
                faceTop: "#8fc7ff"
                faceBottom: "#3a78c2"
                rim: "#e0f0ff"
                textColor: "#08213d"
                sound: TableButton.Sound.Click
                onClicked: DesktopShare.SendTo(DesktopShare.Mail)
            }
            GameButton {
                objectName: "shareWhatsApp"
                width: 340
                height: 110
                textKey: "share.whatsApp"
                icon: "chat"
                fontSize: 42
                faceTop: "#7fe08e"
                faceBottom: "#2f9a4c"
                rim: "#d8ffd8"
                textColor: "#0c2e14"
                sound: TableButton.Sound.Click
                onClicked: DesktopShare.SendTo(DesktopShare.WhatsApp)
            }
        }
    }
}
