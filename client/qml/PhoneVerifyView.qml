import QtQuick
import Hokm

// The phone screen: the number, then the code sent to it; a number that
// another account holds offers that account, and entering it asks for a
// restart.
Item {
    id: view
    required property PhoneVerify phone
    anchors.fill: parent

    ModalPanel {
        objectName: "phonePanel"
        visible: view.phone.shown
        cardHeight: 980

        PanelTitle { textKey: "phone.title" }
        CloseButton {
            objectName: "closePhonePanel"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: -30
            onClicked: view.phone.Close()
        }
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 90
            width: 150
            height: 150
            name: "phone"
        }

        // The number.
        Item {
            objectName: "numberPage"
            visible: !view.phone.otpPage
            anchors.fill: parent
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 270
                width: parent.width - 120
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                LocalizeRTLText { key: "phone.why" }
                color: "white"
                font.pixelSize: 40
            }
            InputField {
                objectName: "phoneInput"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 450
                hint: "09xxxxxxxxx"
                maximumLength: 11
                inputMethodHints: Qt.ImhDialableCharactersOnly
                LayoutMirroring.enabled: false
                text: view.phone.phoneInput
                onTextChanged: view.phone.phoneInput = text
                onAccepted: view.phone.OnBtn_GetCode()
            }
            GameButton {
                objectName: "getCodeButton"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 60
                width: 520
                height: 140
                textKey: "phone.getCode"
                fontSize: 52
                sound: TableButton.Sound.Click
                onClicked: view.phone.OnBtn_GetCode()
            }
        }

        // The code sent to it.
        Item {
            objectName: "otpPage"
            visible: view.phone.otpPage
            anchors.fill: parent
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 270
                width: parent.width - 120
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                LocalizeRTLText { key: "phone.enterCodeSent"; arguments: [view.phone.phoneInput] }
                color: "white"
                font.pixelSize: 40
            }
            InputField {
                id: otpField
                objectName: "otpInput"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 420
                width: 520
                hint: "------"
                maximumLength: 6
                inputMethodHints: Qt.ImhDigitsOnly
                LayoutMirroring.enabled: false
                text: view.phone.otpInput
                onTextChanged: view.phone.otpInput = text
                onAccepted: {
                    otpField.input.focus = false
                    view.phone.OnBtn_CheckOTP()
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 590
                spacing: 50
                Text {
                    objectName: "changeNumber"
                    LocalizeRTLText { key: "phone.changeNumber" }
                    color: "#8fc7ff"
                    font.pixelSize: 38
                    font.underline: true
                    MouseArea { anchors.fill: parent; anchors.margins: -20; onClicked: view.phone.OnBTN_ChangeNumber() }
                }
                Text {
                    objectName: "resendCode"
                    LocalizeRTLText { key: "phone.resend" }
                    color: "#8fc7ff"
                    font.pixelSize: 38
                    font.underline: true
                    MouseArea { anchors.fill: parent; anchors.margins: -20; onClicked: view.phone.OnBtn_GetCode() }
                }
            }
            GameButton {
                objectName: "checkCodeButton"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 60
                width: 520
                height: 140
                textKey: "phone.confirm"
                fontSize: 52
                sound: TableButton.Sound.Click
                onClicked: {
                    otpField.input.focus = false
                    view.phone.OnBtn_CheckOTP()
                }
            }
        }
    }

    ConfirmDialog {
        objectName: "enterAccountDialog"
        visible: view.phone.confirmDialog
        cardHeight: 680
        titleKey: "phone.existingTitle"
        questionKey: "phone.existingQuestion"
        yesKey: "phone.signIn"
        noKey: "settings.cancel"
        yesName: "enterPhoneAccount"
        noName: "cancelEnterAccount"
        onYes: view.phone.OnBTN_EnterPhoneAccount()
        onNo: view.phone.OnBTN_CancelEnter()
    }

    ModalPanel {
        objectName: "quitDialog"
        visible: view.phone.quitDialog
        z: 5
        cardHeight: 560
        PanelTitle { textKey: "phone.signIn" }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 100
            width: parent.width - 100
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            LocalizeRTLText { key: "phone.restartMessage" }
            color: "white"
            font.pixelSize: 48
            lineHeight: 1.2
        }
        GameButton {
            objectName: "quitToEnter"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 50
            width: 360
            height: 130
            textKey: "common.quit"
            icon: "exit"
            fontSize: 50
            sound: TableButton.Sound.Click
            onClicked: view.phone.OnBTN_Quit()
        }
    }
}
