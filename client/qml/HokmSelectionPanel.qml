import QtQuick
import Hokm

// The hakem's choice: four suit buttons, the countdown and, where it is
// offered, the paid redeal with its price.
Item {
    id: hokmPanel
    required property QtObject ui
    width: 820
    height: 250
    visible: ui.hokmSelectionPanel

    Rectangle {
        anchors.fill: parent
        radius: 36
        color: "#e0101820"
        border.color: "#e8c674"
        border.width: 4
    }

    // Countdown bar along the top edge.
    Rectangle {
        x: 40
        y: 16
        width: parent.width - 80
        height: 12
        radius: 6
        color: "#40ffffff"
        Rectangle {
            width: parent.width * (1 - hokmPanel.ui.timerFill)
            height: parent.height
            radius: 6
            color: hokmPanel.ui.timerFill < 0.75 ? "#7CFC9A" : "#ff6b5b"
        }
    }

    Row {
        id: suits
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 12
        spacing: 28
        layoutDirection: Qt.LeftToRight
        Repeater {
            model: ["Clubs", "Diamonds", "Spades", "Hearts"]
            Rectangle {
                id: suitButton
                required property string modelData
                required property int index
                objectName: "hokmButton_" + modelData
                width: 150
                height: 150
                radius: 28
                color: press.pressed ? "#fff2c4" : "#fbf7ea"
                border.color: "#e8c674"
                border.width: 4
                scale: press.pressed ? 0.94 : 1
                Behavior on scale { NumberAnimation { duration: 80 } }
                Image {
                    anchors.centerIn: parent
                    width: 104
                    height: 104
                    source: "image://hokm/Hokm_" + suitButton.modelData
                    sourceSize: Qt.size(208, 208)
                    smooth: true
                }
                MouseArea {
                    id: press
                    anchors.fill: parent
                    onClicked: {
                        if (SoundManager) SoundManager.PlayClickSfx()
                        hokmPanel.ui.SelectHokm(suitButton.index)
                    }
                }
            }
        }
    }

    // Paid redeal.
    Rectangle {
        visible: hokmPanel.ui.borBtn
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.bottom
        anchors.topMargin: 16
        width: 230
        height: 80
        radius: 40
        color: "#2f6fd6"
        border.color: "white"
        border.width: 3
        Row {
            anchors.centerIn: parent
            spacing: 10
            TableIcon { kind: "shuffle"; color: "white"; width: 44; height: 44 }
            Text { text: hokmPanel.ui.borPriceTxt; color: "white"; font.pixelSize: 34; font.bold: true }
            TableIcon { kind: "diamond"; color: "#8fe3ff"; width: 40; height: 40 }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (SoundManager) SoundManager.PlayClickSfx()
                hokmPanel.ui.OnBTN_ShuffleAgain()
            }
        }
    }
}
