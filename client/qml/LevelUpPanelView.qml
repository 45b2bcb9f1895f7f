import QtQuick
import Hokm

// The level-up panel: the new level in a star; it can be closed after a moment.
ModalPanel {
    id: view
    required property LevelUpPanel panel
    objectName: "levelUpPanel"
    visible: panel.shown
    cardHeight: 760

    PanelTitle { text: "تبریک!" }
    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 90
        width: 380
        height: 380
        AppIcon {
            anchors.fill: parent
            name: "xp"
        }
        Text {
            objectName: "lvlTxt"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 16
            text: view.panel.lvlTxt
            color: "#5c3b00"
            font.pixelSize: 140
            font.bold: true
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 480
        text: "به سطح " + view.panel.lvlTxt + " رسیدید"
        color: "white"
        font.pixelSize: 50
    }
    GameButton {
        objectName: "levelUpClose"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 44
        width: 320
        height: 120
        text: "باشه"
        fontSize: 50
        enabled: view.panel.canClose
        sound: TableButton.Sound.Click
        onClicked: view.panel.OnBTN_Close()
    }
}
