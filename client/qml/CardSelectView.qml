import QtQuick
import Hokm

// The card-design panel: the chosen design large, and the five designs
// with their names and states; a design is chosen by pressing it.
ModalPanel {
    id: view
    required property ProfileSelectCard panel
    objectName: "cardSelectPanel"
    visible: panel.shown
    cardWidth: 1000
    cardHeight: 1380

    PanelTitle { textKey: "cards.title" }
    CloseButton {
        objectName: "closeCardSelect"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: -30
        onClicked: view.panel.Close()
    }

    Image {
        objectName: "selectedCardImage"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 90
        width: 300
        height: 420
        source: view.panel.selectedImage
        sourceSize.width: 600
        sourceSize.height: 840
        smooth: true
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 530
        LocalizeRTLText { key: Init.cardNameKeys[view.panel.selectedCard] }
        color: "white"
        font.pixelSize: 50
        font.bold: true
    }

    // One design: its preview, name and state.
    component Design: Rectangle {
        id: design
        required property int number
        required property string state_
        required property color stateColor
        required property string nameKey
        required property string sprite
        required property bool chosen
        signal chosenPressed()
        objectName: "cardDesign" + number
        width: 290
        height: 330
        radius: 28
        color: chosen ? "#5c4410" : "#22313d"
        border.color: chosen ? "#ffd976" : "#50e8c674"
        border.width: chosen ? 6 : 3
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 14
            width: 140
            height: 196
            source: design.sprite
            sourceSize.width: 280
            sourceSize.height: 392
            smooth: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 220
            LocalizeRTLText { key: design.nameKey }
            color: "white"
            font.pixelSize: 38
            font.bold: true
        }
        Text {
            objectName: "cardState" + design.number
            anchors.horizontalCenter: parent.horizontalCenter
            y: 274
            text: design.state_
            color: design.stateColor
            font.pixelSize: 32
        }
        MouseArea {
            anchors.fill: parent
            onClicked: design.chosenPressed()
        }
    }

    Grid {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 620
        columns: 3
        spacing: 20
        Design {
            number: 0
            state_: view.panel.cardStateTxts[0]
            stateColor: view.panel.cardStateColors[0]
            nameKey: Init.cardNameKeys[0]
            sprite: Init.cardSprites[0]
            chosen: view.panel.selectedCard === 0
            onChosenPressed: view.panel.OnBTN_SelectCard("0")
        }
        Design {
            number: 1
            state_: view.panel.cardStateTxts[1]
            stateColor: view.panel.cardStateColors[1]
            nameKey: Init.cardNameKeys[1]
            sprite: Init.cardSprites[1]
            chosen: view.panel.selectedCard === 1
            onChosenPressed: view.panel.OnBTN_SelectCard("1")
        }
        Design {
            number: 2
            state_: view.panel.cardStateTxts[2]
            stateColor: view.panel.cardStateColors[2]
            nameKey: Init.cardNameKeys[2]
            sprite: Init.cardSprites[2]
            chosen: view.panel.selectedCard === 2
            onChosenPressed: view.panel.OnBTN_SelectCard("2")
        }
        Design {
            number: 3
            state_: view.panel.cardStateTxts[3]
            stateColor: view.panel.cardStateColors[3]
            nameKey: Init.cardNameKeys[3]
            sprite: Init.cardSprites[3]
            chosen: view.panel.selectedCard === 3
            onChosenPressed: view.panel.OnBTN_SelectCard("3")
        }
        Design {
            number: 4
            state_: view.panel.cardStateTxts[4]
            stateColor: view.panel.cardStateColors[4]
            nameKey: Init.cardNameKeys[4]
            sprite: Init.cardSprites[4]
            chosen: view.panel.selectedCard === 4
            onChosenPressed: view.panel.OnBTN_SelectCard("4")
        }
    }
}
