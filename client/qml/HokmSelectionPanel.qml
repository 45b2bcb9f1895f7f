import QtQuick
import Hokm

// The hakem's choice: four suit buttons, the countdown and, where it is
// offered, the paid redeal with its price.
Item {
    id: hokmPanel
    required property TablePanels panels
    signal suitChosen(int suit)
    signal redealClicked()
    width: 820
    height: 250
    visible: panels.hokmSelectionPanel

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
            width: parent.width * (1 - hokmPanel.panels.timerFill)
            height: parent.height
            radius: 6
            color: hokmPanel.panels.timerFill < 0.75 ? "#7CFC9A" : "#ff6b5b"
        }
    }

    component SuitButton: TableButton {
        id: suitButton
        property string suitName
        objectName: "hokmButton_" + suitName
        width: 150
        height: 150
        radius: 28
        faceColor: "#fbf7ea"
        pressedColor: "#fff2c4"
        border.color: "#e8c674"
        border.width: 4
        Image {
            anchors.centerIn: parent
            width: 104
            height: 104
            source: "image://hokm/Hokm_" + suitButton.suitName
            sourceSize.width: 208
            sourceSize.height: 208
            smooth: true
        }
    }

    // Suit values: Clubs 0, Diamonds 1, Spades 2, Hearts 3.
    Row {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 12
        spacing: 28
        layoutDirection: Qt.LeftToRight
        SuitButton { suitName: "Clubs"; onClicked: hokmPanel.suitChosen(0) }
        SuitButton { suitName: "Diamonds"; onClicked: hokmPanel.suitChosen(1) }
        SuitButton { suitName: "Spades"; onClicked: hokmPanel.suitChosen(2) }
        SuitButton { suitName: "Hearts"; onClicked: hokmPanel.suitChosen(3) }
    }

    // Paid redeal.
    TableButton {
        objectName: "redealButton"
        visible: hokmPanel.panels.borBtn
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.bottom
        anchors.topMargin: 16
        width: 230
        height: 80
        radius: 40
        faceColor: "#2f6fd6"
        border.color: "white"
        border.width: 3
        onClicked: hokmPanel.redealClicked()
        Row {
            anchors.centerIn: parent
            spacing: 10
            TableIcon { kind: "shuffle"; color: "white"; width: 44; height: 44 }
            Text { text: hokmPanel.panels.borPriceTxt; color: "white"; font.pixelSize: 34; font.bold: true }
            TableIcon { kind: "diamond"; color: "#8fe3ff"; width: 40; height: 40 }
        }
    }
}
