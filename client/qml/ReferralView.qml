import QtQuick
import Hokm

// The invitation panel (the player's code, shared or copied) and the
// panel where a friend's code is entered.
Item {
    id: view
    required property ReferralShare share
    required property ReferralEnter enter
    anchors.fill: parent

    ModalPanel {
        objectName: "referralSharePanel"
        visible: view.share.shown
        cardHeight: 900
        PanelTitle { textKey: "invite.title" }
        CloseButton {
            objectName: "closeReferralShare"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: -30
            onClicked: view.share.Close()
        }
        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; y: 90; width: 150; height: 150; name: "invite" }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 260
            width: parent.width - 120
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            LocalizeRTLText { key: "invite.why" }
            color: "white"
            font.pixelSize: 40
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 420
            width: 560
            height: 140
            radius: 40
            color: "#0d1a22"
            border.color: "#ffd976"
            border.width: 4
            Text {
                objectName: "referralCode"
                anchors.centerIn: parent
                text: view.share.codeText
                color: "#ffe08a"
                font.pixelSize: 70
                font.bold: true
                font.letterSpacing: 6
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 60
            spacing: 40
            GameButton {
                objectName: "copyReferral"
                width: 340
                height: 140
                textKey: "invite.copyCode"
                icon: "copy"
                fontSize: 46
                sound: TableButton.Sound.Click
                onClicked: view.share.OnBTN_CopyClicked()
            }
            GameButton {
                objectName: "shareReferral"
                width: 340
                height: 140
                textKey: "invite.send"
                icon: "share"
                fontSize: 46
                faceTop: "#7fe08e"
                faceBottom: "#2f9a4c"
                rim: "#d8ffd8"
                textColor: "#0c2e14"
                sound: TableButton.Sound.Click
                onClicked: view.share.OnBTN_ShareClicked()
            }
        }
    }

    ModalPanel {
        objectName: "referralEnterPanel"
        visible: view.enter.shown
        cardHeight: 800
        PanelTitle { textKey: "invite.codeTitle" }
        CloseButton {
            objectName: "closeReferralEnter"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: -30
            onClicked: view.enter.Close()
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 110
            width: parent.width - 120
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            LocalizeRTLText { key: "invite.enterWhy" }
            color: "white"
            font.pixelSize: 42
        }
        InputField {
            objectName: "referralInput"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 300
            hintKey: "invite.codeTitle"
            maximumLength: 16
            LayoutMirroring.enabled: false
            text: view.enter.codeInput
            onTextChanged: view.enter.codeInput = text
            onAccepted: view.enter.OnBTN_CheckCode()
        }
        GameButton {
            objectName: "checkReferral"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 60
            width: 480
            height: 140
            textKey: "invite.submit"
            icon: "check"
            fontSize: 50
            sound: TableButton.Sound.Click
            onClicked: view.enter.OnBTN_CheckCode()
        }
    }
}
