import QtQuick
import Hokm

// A player's statistics: wins, losses, games and the win rate, then each
// stake's wins, losses and games. Shown on the own profile and on other
// players' profile cards.
Column {
    id: block
    required property profileStats stats
    readonly property var cloths: ["#1f7a4d", "#24568f", "#8a2336", "#26756f"]
    spacing: 26

    component Figure: Rectangle {
        id: figure
        required property string labelKey
        required property string value
        property string valueName
        width: 220
        height: 180
        radius: 30
        color: "#40000000"
        border.color: "#70e8c674"
        border.width: 3
        Text {
            objectName: figure.valueName
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16
            text: figure.value
            color: "#ffe08a"
            font.pixelSize: 64
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 18
            LocalizeRTLText { key: figure.labelKey }
            color: "white"
            font.pixelSize: 34
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20
        Figure { labelKey: "stats.wins"; value: block.stats.wins; valueName: "winsTxt" }
        Figure { labelKey: "stats.losses"; value: block.stats.losses; valueName: "lossesTxt" }
        Figure { labelKey: "stats.games"; value: block.stats.games; valueName: "gamesTxt" }
        Figure { labelKey: "stats.winRate"; value: block.stats.winRate; valueName: "winRateTxt" }
    }

    // One stake's row: its cloth colour and number, then wins, losses and games.
    component StakeLine: Rectangle {
        id: line
        required property int stake
        required property color cloth
        required property int wins
        required property int losses
        required property int games
        width: 940
        height: 120
        radius: 30
        color: cloth
        border.color: "#e8c674"
        border.width: 3
        Text {
            anchors.left: parent.left
            anchors.leftMargin: 36
            anchors.verticalCenter: parent.verticalCenter
            LocalizeRTLText { key: "stats.table"; arguments: [(line.stake + 1).toString()] }
            color: "white"
            font.pixelSize: 44
            font.bold: true
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 36
            anchors.verticalCenter: parent.verticalCenter
            spacing: 50
            Text {
                color: "#c8ffc8"
                font.pixelSize: 40
                LocalizeRTLText { key: "stats.winsCount"; arguments: [line.wins.toString()] }
            }
            Text {
                color: "#ffd0c8"
                font.pixelSize: 40
                LocalizeRTLText { key: "stats.lossesCount"; arguments: [line.losses.toString()] }
            }
            Text {
                objectName: "stakeGames" + line.stake
                color: "white"
                font.pixelSize: 40
                LocalizeRTLText { key: "stats.gamesCount"; arguments: [line.games.toString()] }
            }
        }
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        LocalizeRTLText { key: "stats.perTable" }
        color: "#fff1c2"
        font.pixelSize: 42
    }
    StakeLine {
        stake: 0; cloth: block.cloths[0]
        wins: block.stats.stakeWins[0]; losses: block.stats.stakeLosses[0]; games: block.stats.stakeGames[0]
    }
    StakeLine {
        stake: 1; cloth: block.cloths[1]
        wins: block.stats.stakeWins[1]; losses: block.stats.stakeLosses[1]; games: block.stats.stakeGames[1]
    }
    StakeLine {
        stake: 2; cloth: block.cloths[2]
        wins: block.stats.stakeWins[2]; losses: block.stats.stakeLosses[2]; games: block.stats.stakeGames[2]
    }
    StakeLine {
        stake: 3; cloth: block.cloths[3]
        wins: block.stats.stakeWins[3]; losses: block.stats.stakeLosses[3]; games: block.stats.stakeGames[3]
    }
}
