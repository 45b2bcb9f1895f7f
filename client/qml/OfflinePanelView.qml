import QtQuick
import Hokm

// The offline game's options: its length and the computer players' level,
// and the start button.
ModalPanel {
    id: view
    required property PanelOffline panel
    visible: panel.shown
    cardHeight: 1000

    PanelTitle { text: "بازی آفلاین" }
    CloseButton {
        objectName: "closeOfflinePanel"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: -30
        onClicked: view.panel.Hide()
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 110
        spacing: 24
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "تعداد دست"
            color: "#fff1c2"
            font.pixelSize: 44
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 30
            ChoiceButton {
                objectName: "roundBtn0"
                text: "3"
                chosen: view.panel.roundIndex === 0
                onClicked: view.panel.OnClick_RoundBtn(0)
            }
            ChoiceButton {
                objectName: "roundBtn1"
                text: "5"
                chosen: view.panel.roundIndex === 1
                onClicked: view.panel.OnClick_RoundBtn(1)
            }
            ChoiceButton {
                objectName: "roundBtn2"
                text: "7"
                chosen: view.panel.roundIndex === 2
                onClicked: view.panel.OnClick_RoundBtn(2)
            }
        }
        Item { width: 1; height: 20 }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "سطح حریف"
            color: "#fff1c2"
            font.pixelSize: 44
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 30
            ChoiceButton {
                objectName: "lvlBtn0"
                text: "آسان"
                chosen: view.panel.lvlIndex === 0
                onClicked: view.panel.OnClick_LvlBtn(0)
            }
            ChoiceButton {
                objectName: "lvlBtn1"
                text: "متوسط"
                chosen: view.panel.lvlIndex === 1
                onClicked: view.panel.OnClick_LvlBtn(1)
            }
            ChoiceButton {
                objectName: "lvlBtn2"
                text: "سخت"
                chosen: view.panel.lvlIndex === 2
                onClicked: view.panel.OnClick_LvlBtn(2)
            }
        }
    }

    GameButton {
        objectName: "startOffline"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 50
        width: 520
        height: 150
        text: "شروع بازی"
        icon: "cards"
        fontSize: 56
        sound: TableButton.Sound.Click
        onClicked: view.panel.OnClick_Start()
    }
}
