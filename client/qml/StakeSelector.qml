import QtQuick
import Hokm

// The stake selector: one row per stake with its game length, entry fee,
// reward, the trophies and xp of a win and the level it needs; a stake
// above the player's level is shown locked.
ModalPanel {
    id: selector
    required property Menu menu
    readonly property var cloths: ["#1f7a4d", "#24568f", "#8a2336", "#26756f"]
    visible: menu.selectTable
    cardWidth: 960
    cardHeight: 1200

    PanelTitle { text: "انتخاب میز" }
    CloseButton {
        objectName: "closeSelectTable"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: -30
        onClicked: selector.menu.CloseSelectTable()
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 100
        spacing: 26
        StakeRow {
            stake: selector.menu.stakes[0]
            cloth: selector.cloths[0]
            onChosen: selector.menu.OnSelectTable(0)
        }
        StakeRow {
            stake: selector.menu.stakes[1]
            cloth: selector.cloths[1]
            onChosen: selector.menu.OnSelectTable(1)
        }
        StakeRow {
            stake: selector.menu.stakes[2]
            cloth: selector.cloths[2]
            onChosen: selector.menu.OnSelectTable(2)
        }
        StakeRow {
            stake: selector.menu.stakes[3]
            cloth: selector.cloths[3]
            onChosen: selector.menu.OnSelectTable(3)
        }
    }
}
