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

        PanelTitle { text: "ثبت شماره موبایل" }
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
                text: "با ثبت شماره، حساب شما روی هر گوشی دیگری هم باز می‌شود."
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
                text: "دریافت کد"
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
                text: "کد شش رقمی پیامک شده به " + view.phone.phoneInput + " را وارد کنید."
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
                    text: "تغییر شماره"
                    color: "#8fc7ff"
                    font.pixelSize: 38
                    font.underline: true
                    MouseArea { anchors.fill: parent; anchors.margins: -20; onClicked: view.phone.OnBTN_ChangeNumber() }
                }
                Text {
                    objectName: "resendCode"
                    text: "ارسال دوباره کد"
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
                text: "تایید"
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
        title: "حساب موجود"
        question: "این شماره به حساب دیگری متصل است.\nوارد آن حساب می‌شوید؟"
        yesText: "ورود به حساب"
        noText: "انصراف"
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
        PanelTitle { text: "ورود به حساب" }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 100
            width: parent.width - 100
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "برای ورود به حساب، بازی را دوباره باز کنید."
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
            text: "خروج"
            icon: "exit"
            fontSize: 50
            sound: TableButton.Sound.Click
            onClicked: view.phone.OnBTN_Quit()
        }
    }
}
