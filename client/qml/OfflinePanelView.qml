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
            Repeater {
                model: 3
                ChoiceButton {
                    required property int index
                    objectName: "roundBtn" + index
                    text: 2 * index + 3
                    chosen: view.panel.roundIndex === index
                    onClicked: view.panel.OnClick_RoundBtn(index)
                }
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
            Repeater {
                model: ["آسان", "متوسط", "سخت"]
                ChoiceButton {
                    required property int index
                    required property string modelData
                    objectName: "lvlBtn" + index
                    text: modelData
                    chosen: view.panel.lvlIndex === index
                    onClicked: view.panel.OnClick_LvlBtn(index)
                }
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
        sound: GameButton.Sound.Click
        onClicked: view.panel.OnClick_Start()
    }
}
