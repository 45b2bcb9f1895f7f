import QtQuick
import Hokm

// The settings panel: the music and effects switches, support, the game's
// social page and account deletion (asked once more).
Item {
    id: view
    required property PanelSetting panel
    anchors.fill: parent

    ModalPanel {
        objectName: "settingsPanel"
        visible: view.panel.shown
        cardHeight: 1080

        PanelTitle { text: "تنظیمات" }
        CloseButton {
            objectName: "closeSettings"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: -30
            onClicked: view.panel.Close()
        }

        // A sound switch: its picture, its name and the on/off toggle.
        component Switch: Rectangle {
            id: row
            required property string label
            required property string iconOn
            required property string iconOff
            required property bool on
            required property string switchName
            signal toggled()
            width: 760
            height: 150
            radius: 40
            color: "#40000000"
            border.color: "#70e8c674"
            border.width: 3
            AppIcon {
                anchors.left: parent.left
                anchors.leftMargin: 30
                anchors.verticalCenter: parent.verticalCenter
                width: 96
                height: 96
                name: row.on ? row.iconOn : row.iconOff
            }
            Text {
                anchors.left: parent.left
                anchors.leftMargin: 150
                anchors.verticalCenter: parent.verticalCenter
                text: row.label
                color: "white"
                font.pixelSize: 48
            }
            // The toggle: a knob that sits at the start when on.
            Rectangle {
                objectName: row.switchName
                property bool on: row.on
                anchors.right: parent.right
                anchors.rightMargin: 30
                anchors.verticalCenter: parent.verticalCenter
                width: 190
                height: 90
                radius: 45
                color: row.on ? "#3fae5c" : "#5a5f66"
                border.color: "#fff1c2"
                border.width: 3
                Rectangle {
                    width: 74
                    height: 74
                    radius: 37
                    anchors.verticalCenter: parent.verticalCenter
                    x: row.on ? parent.width - width - 8 : 8
                    Behavior on x { NumberAnimation { duration: 150 } }
                    color: "white"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    x: row.on ? 22 : parent.width - width - 22
                    text: row.on ? "روشن" : "خاموش"
                    color: "white"
                    font.pixelSize: 26
                    font.bold: true
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (SoundManager) SoundManager.PlayClickSfx()
                        row.toggled()
                    }
                }
            }
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 100
            spacing: 30
            Switch {
                label: "موسیقی"
                iconOn: "music"
                iconOff: "sound_off"
                on: view.panel.musicOn
                switchName: "musicSwitch"
                onToggled: view.panel.OnBTN_Music()
            }
            Switch {
                label: "صدای بازی"
                iconOn: "sfx"
                iconOff: "sfx_off"
                on: view.panel.sfxOn
                switchName: "sfxSwitch"
                onToggled: view.panel.OnBTN_Sfx()
            }
            Item { width: 1; height: 10 }
            GameButton {
                objectName: "supportButton"
                width: 760
                height: 140
                text: "پشتیبانی"
                icon: "support"
                fontSize: 48
                faceTop: "#8fc7ff"
                faceBottom: "#3a78c2"
                rim: "#e0f0ff"
                textColor: "#08213d"
                sound: TableButton.Sound.Click
                onClicked: view.panel.OnBtn_Support()
            }
            GameButton {
                objectName: "socialButton"
                width: 760
                height: 140
                text: "اینستاگرام ما"
                icon: "social"
                fontSize: 48
                faceTop: "#f7a6d8"
                faceBottom: "#c2407f"
                rim: "#ffe3f3"
                textColor: "#3d0822"
                sound: TableButton.Sound.Click
                onClicked: view.panel.OnBtn_Insta()
            }
            Item { width: 1; height: 30 }
            GameButton {
                objectName: "deleteAccountButton"
                width: 760
                height: 140
                text: "حذف حساب"
                icon: "delete"
                fontSize: 48
                faceTop: "#ff8a7a"
                faceBottom: "#b8322a"
                rim: "#ffd9d2"
                textColor: "#3d0a06"
                sound: TableButton.Sound.Click
                onClicked: view.panel.OnBtn_DeleteAccount()
            }
        }
    }

    ConfirmDialog {
        objectName: "confirmDeletePanel"
        visible: view.panel.confirmDelete
        cardHeight: 700
        title: "حذف حساب"
        question: "حساب شما با همه سکه‌ها، الماس‌ها و دوستانتان برای همیشه پاک می‌شود و بازی بسته می‌شود. مطمئن هستید؟"
        yesText: "حذف"
        noText: "انصراف"
        yesName: "confirmDelete"
        noName: "cancelDelete"
        yesTop: "#ff8a7a"
        yesBottom: "#b8322a"
        onYes: view.panel.OnBTN_ConfirmDelete()
        onNo: view.panel.OnBTN_CancelDelete()
    }
}
