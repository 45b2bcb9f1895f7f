import QtQuick
import Hokm

// One stake of the selector on its table's cloth: the game's length and the
// level it needs, the entry fee, reward, trophies and xp; locked below that
// level. `chosen` when pressed.
Rectangle {
    id: row
    required property stakeItem stake
    required property color cloth
    signal chosen()
    objectName: "tableItem" + stake.id
    width: 880
    height: 250
    radius: 36
    color: cloth
    border.color: row.stake.locked ? "#606060" : "#e8c674"
    border.width: 4
    scale: press.pressed && !row.stake.locked ? 0.97 : 1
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
            text: row.stake.round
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
        text: "سطح " + row.stake.reqLevel
        color: "#fff1c2"
        font.pixelSize: 30
    }

    Row {
        anchors.left: rounds.right
        anchors.leftMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        StakeFigure { objectName: "enterTxt"; label: "ورودی"; icon: "coin"; value: row.stake.enterance }
        StakeFigure { objectName: "rewardTxt"; label: "جایزه"; icon: "coin"; value: row.stake.reward }
        StakeFigure { objectName: "cupTxt"; label: "جام"; icon: "trophy"; value: row.stake.cupReward }
        StakeFigure { objectName: "xpTxt"; label: "تجربه"; icon: "xp"; value: row.stake.xpReward }
    }

    // Locked until the player reaches the stake's level.
    Rectangle {
        objectName: "lockedCover"
        anchors.fill: parent
        radius: parent.radius
        visible: row.stake.locked
        color: "#e0141414"
        Row {
            anchors.centerIn: parent
            spacing: 24
            AppIcon { name: "lock"; width: 110; height: 110; anchors.verticalCenter: parent.verticalCenter }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "از سطح " + row.stake.reqLevel
                color: "white"
                font.pixelSize: 52
                font.bold: true
            }
        }
    }

    MouseArea {
        id: press
        anchors.fill: parent
        onClicked: row.chosen()
    }
}
