import QtQuick
import Hokm

// The profile's recent games: one row per finished match, newest first,
// with its date, result and score; a row's button opens its replay.
Item {
    id: view
    required property MatchHistory history

    Text {
        objectName: "recentGamesEmpty"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 120
        width: parent.width - 120
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        visible: !view.history.loading && (view.history.failed || (view.history.loaded && list.count === 0))
        color: "#c8d8cf"
        font.pixelSize: 42
        LocalizeRTLText { key: view.history.failed ? "replay.listFailed" : "replay.noGames" }
    }
    GameButton {
        objectName: "recentGamesRetry"
        visible: view.history.failed && !view.history.loading
        anchors.horizontalCenter: parent.horizontalCenter
        y: 260
        width: 360
        height: 110
        textKey: "replay.retry"
        fontSize: 40
        onClicked: view.history.Open()
    }
    LoadingSpinner {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 120
        width: 120
        height: 120
        visible: view.history.loading
    }

    ListView {
        id: list
        objectName: "recentGamesList"
        x: 40
        width: parent.width - 80
        height: parent.height - 20
        clip: true
        spacing: 14
        model: view.history.games
        delegate: Rectangle {
            id: row
            required property MatchHistoryItem item
            objectName: "recentGame_" + row.item.matchId
            width: ListView.view ? ListView.view.width : 920
            height: 130
            radius: 28
            color: "#b0132a22"
            border.color: row.item.won ? "#8fe39a" : "#60e8c674"
            border.width: 3

            Rectangle {
                id: result
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                width: 170
                height: 80
                radius: 20
                color: row.item.won ? "#2f8a45" : "#8a3a2f"
                Text {
                    anchors.centerIn: parent
                    color: "white"
                    font.pixelSize: 36
                    font.bold: true
                    LocalizeRTLText { key: row.item.won ? "replay.won" : "replay.lost" }
                }
            }
            Column {
                anchors.left: result.right
                anchors.leftMargin: 24
                anchors.right: play.left
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    objectName: "recentGameScore"
                    // Ours first, as on the table.
                    text: row.item.ourScore + " : " + row.item.theirScore
                    color: "#ffe08a"
                    font.pixelSize: 46
                    font.bold: true
                    LayoutMirroring.enabled: false
                }
                Text {
                    objectName: "recentGameDate"
                    text: row.item.dateTxt
                    color: "#c8d8cf"
                    font.pixelSize: 30
                    LayoutMirroring.enabled: false
                }
            }
            GameButton {
                id: play
                objectName: "recentGameReplay"
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                width: 220
                height: 96
                icon: "play"
                iconSize: 44
                textKey: "replay.watch"
                fontSize: 34
                sound: TableButton.Sound.None
                onClicked: row.item.OnBTN_Replay()
            }
        }
    }
}
