import QtQuick
import Hokm

// The table screen's side menu: its round button, which opens in its place
// a strip with the close button, the music switch, the way out and the
// language; leaving asks first. The strip closes itself ten seconds after
// it opened.
Item {
    id: view
    required property UIManager ui
    anchors.fill: parent

    SideMenu {
        id: sideMenu
        onExitConfirmed: view.ui.OnMenuBtn()
    }
    HokmPlace {
        id: place
        menu: popup
    }

    GameButton {
        objectName: "sideMenuButton"
        x: 958; y: 1388
        width: 98; height: 98
        icon: "settings"
        iconSize: 62
        sound: TableButton.Sound.None
        faceTop: "#2b3a4a"; faceBottom: "#151e28"; rim: "#e8c674"
        visible: !popup.visible
        onClicked: {
            place.btnOpen()
            sideMenu.OnBTN_Open()
        }
    }

    Rectangle {
        id: popup
        objectName: "sideMenu"
        visible: false
        x: 1064 - width; y: 1380
        width: 620; height: 116
        radius: 58
        color: "#e6141d27"
        border.color: "#e8c674"
        border.width: 4
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            layoutDirection: Qt.RightToLeft
            spacing: 28
            GameButton {
                objectName: "sideMenuClose"
                width: 96; height: 96
                icon: "close"
                iconSize: 48
                sound: TableButton.Sound.None
                faceTop: "#f4f1e6"; faceBottom: "#d8d0b8"; rim: "#ffffff"
                onClicked: {
                    place.btnClose()
                    sideMenu.OnBTN_Close()
                    if (SoundManager) SoundManager.PlayCloseSfx()
                }
            }
            GameButton {
                objectName: "muteButton"
                width: 96; height: 96
                icon: sideMenu.muted ? "sound_off" : "sound_on"
                iconSize: 60
                sound: TableButton.Sound.Click
                faceTop: "#f4f1e6"; faceBottom: "#d8d0b8"; rim: "#ffffff"
                onClicked: sideMenu.On_MuteBtn()
            }
            GameButton {
                objectName: "exitButton"
                width: 96; height: 96
                icon: "exit"
                iconSize: 60
                sound: TableButton.Sound.Click
                faceTop: "#f4f1e6"; faceBottom: "#d8d0b8"; rim: "#ffffff"
                onClicked: sideMenu.On_ExitBtn()
            }
            // The language choice: the next language's name, which it switches to.
            GameButton {
                objectName: "languageButton"
                readonly property int next: (LocalizationManager.currentLanguageIndex + 1)
                                            % Math.max(1, LocalizationManager.localizedNames.length)
                width: 190; height: 96
                text: LocalizationManager.localizedNames[next] ?? ""
                fontSize: 36
                sound: TableButton.Sound.Click
                faceTop: "#f4f1e6"; faceBottom: "#d8d0b8"; rim: "#ffffff"
                onClicked: LocalizationManager.currentLanguageIndex = next
            }
        }
    }

    // Leaving the game: asked first.
    Item {
        objectName: "exitConfirm"
        anchors.fill: parent
        visible: sideMenu.confirmShown
        Rectangle {
            anchors.fill: parent
            color: "#a0000000"
            MouseArea { anchors.fill: parent }
        }
        Rectangle {
            anchors.centerIn: parent
            width: 820; height: 440
            radius: 48
            color: "#1d2733"
            border.color: "#e8c674"
            border.width: 5
            AppIcon {
                name: "exit"
                width: 110; height: 110
                anchors.horizontalCenter: parent.horizontalCenter
                y: 36
            }
            Text {
                objectName: "exitConfirmTxt"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 168
                width: parent.width - 80
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: "white"
                font.pixelSize: 44
                LocalizeRTLText { key: sideMenu.online ? "side.leaveQuestionOnline" : "side.leaveQuestion" }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 286
                spacing: 40
                GameButton {
                    objectName: "confirmExit"
                    width: 300; height: 116
                    textKey: "side.leave"
                    fontSize: 48
                    enabled: !sideMenu.leaving
                    faceTop: "#ff8a7a"; faceBottom: "#d0402f"; rim: "#ffd0c8"; textColor: "white"
                    onClicked: sideMenu.OnBTN_ConfirmExit()
                }
                GameButton {
                    objectName: "cancelExit"
                    width: 300; height: 116
                    textKey: "side.keepPlaying"
                    fontSize: 48
                    sound: TableButton.Sound.None
                    onClicked: sideMenu.OnBTN_CancelExit()
                }
            }
        }
    }
}
