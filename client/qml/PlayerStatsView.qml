import QtQuick
import Hokm

// A player's game record in three tiles: wins, games and the win rate.
// Shared by the profile screens.
Row {
    id: stats
    property string wins
    property string games
    property string winRate
    spacing: 24

    component Tile: Rectangle {
        id: tile
        property string label
        property string value
        property string icon
        width: 270
        height: 200
        radius: 30
        color: "#60000000"
        border.color: "#70e8c674"
        border.width: 3
        AppIcon {
            name: tile.icon
            width: 56
            height: 56
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16
        }
        Text {
            objectName: "statValue"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 78
            text: tile.value
            color: "#ffe08a"
            font.pixelSize: 52
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 146
            text: tile.label
            color: "#d8e6de"
            font.pixelSize: 30
        }
    }

    Tile { objectName: "statWinTxt"; label: "بردها"; icon: "trophy"; value: stats.wins }
    Tile { objectName: "statTotalGamesTxt"; label: "بازی‌ها"; icon: "cards"; value: stats.games }
    Tile { objectName: "statWinRateTxt"; label: "درصد برد"; icon: "leaderboard"; value: stats.winRate }
}
