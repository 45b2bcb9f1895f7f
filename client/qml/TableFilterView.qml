pragma ComponentBehavior: Bound

import QtQuick
import Hokm

// The browser's filter panel: the round count and, for bor, chat and emoji,
// both, with or without; set applies, clear removes every filter.
ModalPanel {
    id: view
    required property TableFilter filters
    objectName: "tableFilterPanel"
    visible: filters.shown
    cardHeight: 1250

    component FilterRow: Column {
        id: filterRow
        property string labelKey
        property var keys: []
        property var texts: []
        property int chosen: -1
        property string name
        signal picked(int i)
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        spacing: 14
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            color: "#fff1c2"
            font.pixelSize: 42
            LocalizeRTLText { key: filterRow.labelKey }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 24
            Repeater {
                model: 3
                ChoiceButton {
                    required property int index
                    objectName: filterRow.name + index
                    text: filterRow.texts.length > index ? filterRow.texts[index] : ""
                    textKey: filterRow.keys.length > index ? filterRow.keys[index] : ""
                    chosen: filterRow.chosen === index
                    onClicked: filterRow.picked(index)
                }
            }
        }
    }

    PanelTitle { textKey: "tables.filter" }
    CloseButton {
        objectName: "closeFilters"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: -30
        onClicked: view.filters.Hide()
    }
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 100
        spacing: 26
        FilterRow {
            name: "filterRoundBtn"
            labelKey: "tables.rounds"
            texts: ["3", "5", "7"]
            chosen: view.filters.roundIndex
            onPicked: (i) => view.filters.OnClick_RoundBtn(i)
        }
        FilterRow {
            name: "filterBorBtn"
            labelKey: "tables.bor"
            keys: ["tables.both", "tables.yes", "tables.no"]
            chosen: view.filters.borIndex
            onPicked: (i) => view.filters.OnClick_BorBtn(i)
        }
        FilterRow {
            name: "filterChatBtn"
            labelKey: "tables.chat"
            keys: ["tables.both", "tables.yes", "tables.no"]
            chosen: view.filters.chatIndex
            onPicked: (i) => view.filters.OnClick_ChatBtn(i)
        }
        FilterRow {
            name: "filterEmojiBtn"
            labelKey: "tables.emoji"
            keys: ["tables.both", "tables.yes", "tables.no"]
            chosen: view.filters.emojiIndex
            onPicked: (i) => view.filters.OnClick_EmojiBtn(i)
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 50
        spacing: 30
        GameButton {
            objectName: "clearFilters"
            width: 340
            height: 130
            textKey: "tables.clearFilters"
            fontSize: 40
            faceTop: "#c9d6df"
            faceBottom: "#7d8f9c"
            sound: TableButton.Sound.Button
            onClicked: view.filters.OnBTN_RemoveAllFilter()
        }
        GameButton {
            objectName: "applyFilters"
            width: 340
            height: 130
            textKey: "tables.apply"
            fontSize: 44
            sound: TableButton.Sound.Click
            onClicked: view.filters.OnBTN_Set()
        }
    }
}
