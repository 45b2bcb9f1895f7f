import QtQuick
import Hokm

// The table creation panel: fee (the reward follows), rounds and level,
// the chat, emoji and bor options, the player's card design and the create
// button of the table's kind.
ModalPanel {
    id: view
    required property PanelTableCreate panel
    objectName: "tableCreatePanel"
    visible: panel.shown
    cardWidth: 960
    cardHeight: 1500

    component OptionToggle: Column {
        id: option
        property string labelKey
        property bool on: false
        property string name
        property string icon
        signal flip()
        spacing: 8
        Rectangle {
            objectName: option.name
            anchors.horizontalCenter: parent.horizontalCenter
            width: 150
            height: 110
            radius: 30
            color: option.on ? "#2f9a58" : "#33414b"
            border.color: option.on ? "#a8f0bf" : "#607080"
            border.width: 4
            Behavior on color { ColorAnimation { duration: 300 } }
            AppIcon {
                anchors.centerIn: parent
                width: 64
                height: 64
                opacity: option.on ? 1 : 0.45
                name: option.icon
            }
            TapHandler { onTapped: option.flip() }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            color: "#fff1c2"
            font.pixelSize: 32
            LocalizeRTLText { key: option.labelKey }
        }
    }

    PanelTitle {
        objectName: "createTitleTxt"
        textKey: view.panel.isPublicTable ? "tables.createPublicTitle" : "tables.createPrivateTitle"
    }
    CloseButton {
        objectName: "closeTableCreate"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: -30
        onClicked: view.panel.Close()
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 110
        spacing: 28
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 40
            TableStepper {
                name: "createEnterance"
                labelKey: "tables.entrance"
                value: view.panel.enterance.toString()
                onStep: (add) => view.panel.OnBTN_Enterance(add)
            }
            TableTerm {
                objectName: "createRewardTxt"
                anchors.verticalCenter: parent.verticalCenter
                labelKey: "tables.reward"
                value: view.panel.reward.toString()
                icon: "coin"
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 40
            TableStepper {
                name: "createRounds"
                labelKey: "tables.rounds"
                value: view.panel.rounds.toString()
                onStep: (add) => view.panel.OnBTN_Round(add)
            }
            TableStepper {
                name: "createLvl"
                labelKey: "tables.level"
                value: view.panel.lvl.toString()
                onStep: (add) => view.panel.OnBTN_Lvl(add)
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 40
            OptionToggle {
                name: "createChatBtn"
                labelKey: "tables.chat"
                icon: "chat"
                on: view.panel.hasChat
                onFlip: view.panel.OnBTN_Chat()
            }
            OptionToggle {
                name: "createEmojiBtn"
                labelKey: "tables.emoji"
                icon: "emoji"
                on: view.panel.hasEmoji
                onFlip: view.panel.OnBTN_Emoji()
            }
            OptionToggle {
                name: "createBorBtn"
                labelKey: "tables.bor"
                icon: "bor"
                on: view.panel.hasBor
                onFlip: view.panel.OnBTN_Bor()
            }
            Column {
                spacing: 8
                Image {
                    objectName: "createCardImg"
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: 150
                    width: 105
                    sourceSize.height: 300
                    source: "image://cards/Card_" + view.panel.cardDesign + "/Spades_13"
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: "#fff1c2"
                    font.pixelSize: 28
                    LocalizeRTLText { key: "tables.cardDesign" }
                }
            }
        }
        Text {
            objectName: "privateFeeNote"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !view.panel.isPublicTable
            color: "#ffd976"
            font.pixelSize: 34
            LocalizeRTLText { key: "tables.privateFeeNote" }
        }
        Text {
            objectName: "createVipNeeded"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.panel.vipNeeded
            color: "#ff9a8a"
            font.pixelSize: 34
            LocalizeRTLText { key: "tables.vipNeeded" }
        }
    }

    GameButton {
        objectName: view.panel.isPublicTable ? "createPublicBtn" : "createPrivateBtn"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 50
        width: 520
        height: 150
        enabled: !view.panel.isCreating && !view.panel.vipNeeded
        opacity: enabled ? 1 : 0.5
        textKey: "tables.createBtn"
        icon: view.panel.isPublicTable ? "public_table" : "private_table"
        fontSize: 56
        sound: TableButton.Sound.Click
        onClicked: view.panel.OnBTN_CreateTable()
    }
}
