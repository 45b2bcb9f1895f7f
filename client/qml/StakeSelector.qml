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
        Repeater {
            model: selector.menu.stakes
            Rectangle {
                id: row
                required property var modelData
                required property int index
                objectName: "tableItem" + index
                width: 880
                height: 250
                radius: 36
                color: selector.cloths[index % 4]
                border.color: row.modelData.locked ? "#606060" : "#e8c674"
                border.width: 4
                scale: press.pressed && !row.modelData.locked ? 0.97 : 1
                Behavior on scale { NumberAnimation { duration: 80 } }

                // The game's length and the level the stake needs.
                Rectangle {
                    id: rounds
                    anchors.left: parent.left
                    anchors.leftMargin: 26
                    y: 22
                    width: 160
                    height: 160
                    radius: 80
                    color: "#40000000"
                    border.color: "#fff1c2"
                    border.width: 4
                    Text {
                        objectName: "roundWinTxt"
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 0
                        text: row.modelData.round
                        color: "#ffe08a"
                        font.pixelSize: 76
                        font.bold: true
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 98
                        text: "دست"
                        color: "white"
                        font.pixelSize: 34
                    }
                }
                Text {
                    objectName: "reqLevelTxt"
                    anchors.horizontalCenter: rounds.horizontalCenter
                    anchors.top: rounds.bottom
                    anchors.topMargin: 4
                    text: "سطح " + row.modelData.reqLevel
                    color: "#fff1c2"
                    font.pixelSize: 30
                }

                Row {
                    anchors.left: rounds.right
                    anchors.leftMargin: 24
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 14
                    StakeFigure { objectName: "enterTxt"; label: "ورودی"; icon: "coin"; value: row.modelData.enterance }
                    StakeFigure { objectName: "rewardTxt"; label: "جایزه"; icon: "coin"; value: row.modelData.reward }
                    StakeFigure { objectName: "cupTxt"; label: "جام"; icon: "trophy"; value: row.modelData.cupReward }
                    StakeFigure { objectName: "xpTxt"; label: "تجربه"; icon: "xp"; value: row.modelData.xpReward }
                }

                // Locked until the player reaches the stake's level.
                Rectangle {
                    objectName: "lockedCover"
                    anchors.fill: parent
                    radius: parent.radius
                    visible: row.modelData.locked
                    color: "#e0141414"
                    Row {
                        anchors.centerIn: parent
                        spacing: 24
                        AppIcon { name: "lock"; width: 110; height: 110; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "از سطح " + row.modelData.reqLevel
                            color: "white"
                            font.pixelSize: 52
                            font.bold: true
                        }
                    }
                }

                MouseArea {
                    id: press
                    anchors.fill: parent
                    onClicked: selector.menu.OnSelectTable(row.index)
                }
            }
        }
    }
}
