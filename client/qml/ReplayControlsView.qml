import QtQuick
import Hokm

// The replay's controls over the table: back to the menu, from the start,
// play or pause, one card on, the speed, the round and how far it is; at
// the end the final score with "watch again".
Item {
    id: view
    required property ReplayPlayer player
    anchors.fill: parent
    visible: player.active

    component SpeedChip: Rectangle {
        id: chip
        required property ReplayPlayer player
        required property real value
        readonly property bool chosen: chip.player.speed === chip.value
        objectName: "replaySpeed" + chip.value
        width: 80; height: 62; radius: 18
        color: chip.chosen ? "#e8c674" : "#402b3a4a"
        border.color: "#e8c674"; border.width: 2
        Text {
            anchors.centerIn: parent
            text: chip.value + "×"
            color: chip.chosen ? "#3a2300" : "white"
            font.pixelSize: 28; font.bold: true
            LayoutMirroring.enabled: false
        }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                SoundManager.PlayClickSfx()
                chip.player.speed = chip.value
            }
        }
    }

    Rectangle {
        id: bar
        objectName: "replayBar"
        // Beside the user's panel, before the side menu's button.
        x: 228; y: 1370
        width: 712; height: 124; radius: 34
        color: "#d0101820"
        border.color: "#e8c674"; border.width: 3

        Text {
            objectName: "replayRound"
            x: 24; y: 6
            color: "#ffe7a0"
            font.pixelSize: 26; font.bold: true
            LocalizeRTLText {
                key: "replay.round"
                arguments: [Math.max(1, view.player.round).toString(), view.player.roundCount.toString()]
            }
        }
        // How far the replay is.
        Rectangle {
            x: 24; y: 42
            width: bar.width - 48; height: 8; radius: 4
            color: "#40ffffff"
            Rectangle {
                width: parent.width * view.player.progress
                height: parent.height; radius: 4
                color: "#e8c674"
            }
        }
        Row {
            x: 18; y: 56
            spacing: 10
            GameButton {
                objectName: "replayClose"
                width: 60; height: 60
                icon: "close"; iconSize: 34
                sound: TableButton.Sound.Click
                faceTop: "#4a5a6a"; faceBottom: "#26323e"; rim: "#c9d3e0"
                onClicked: view.player.Close()
            }
            GameButton {
                objectName: "replayRestart"
                width: 60; height: 60
                icon: "restart"; iconSize: 36
                sound: TableButton.Sound.Click
                onClicked: view.player.Restart()
            }
            GameButton {
                objectName: "replayPlay"
                width: 60; height: 60
                icon: view.player.playing ? "pause" : "play"; iconSize: 36
                sound: TableButton.Sound.Click
                onClicked: view.player.TogglePlay()
            }
            GameButton {
                objectName: "replayStep"
                width: 60; height: 60
                icon: "step"; iconSize: 36
                sound: TableButton.Sound.Click
                onClicked: view.player.Step()
            }
            Item { width: 14; height: 1 }
            Row {
                spacing: 8
                anchors.verticalCenter: parent.verticalCenter
                SpeedChip { player: view.player; value: 0.5 }
                SpeedChip { player: view.player; value: 1 }
                SpeedChip { player: view.player; value: 2 }
                SpeedChip { player: view.player; value: 4 }
            }
        }
    }

    // The end: the final score from the user's side.
    Rectangle {
        objectName: "replayEnd"
        visible: view.player.finished
        anchors.horizontalCenter: parent.horizontalCenter
        y: 760
        width: 720; height: 380; radius: 44
        color: "#e61d2733"
        border.color: "#e8c674"; border.width: 4
        Column {
            anchors.centerIn: parent
            spacing: 26
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                color: view.player.won ? "#8fe39a" : "#ffb0a0"
                font.pixelSize: 50; font.bold: true
                LocalizeRTLText { key: view.player.won ? "replay.endWon" : "replay.endLost" }
            }
            Text {
                objectName: "replayFinalScore"
                anchors.horizontalCenter: parent.horizontalCenter
                text: view.player.ourScore + " : " + view.player.theirScore
                color: "white"
                font.pixelSize: 72; font.bold: true
                LayoutMirroring.enabled: false
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 30
                GameButton {
                    objectName: "replayAgain"
                    width: 300; height: 100
                    textKey: "replay.again"; fontSize: 38
                    onClicked: view.player.Play()
                }
                GameButton {
                    objectName: "replayBack"
                    width: 300; height: 100
                    textKey: "replay.back"; fontSize: 38
                    faceTop: "#c9d3e0"; faceBottom: "#8a97a8"; rim: "white"
                    onClicked: view.player.Close()
                }
            }
        }
    }
}
