import QtQuick
import Hokm

// The matchmaking screen: a small table with the four seats in playing order
// (the player at the bottom), the search's seconds or the countdown under it,
// the status line, the game's prize and the close button.
Item {
    id: view
    required property MatchmakingPanel panel
    objectName: "matchmakingPanel"
    anchors.fill: parent
    visible: panel.shown

    MenuBackground {}
    // Nothing under the screen takes a press.
    MouseArea { anchors.fill: parent }

    CloseButton {
        objectName: "closeMatchmaking"
        anchors.right: parent.right
        anchors.rightMargin: 50
        y: 70
        visible: view.panel.closeBtn
        onClicked: view.panel.OnBTN_Close()
    }

    // The prize of the game.
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 190
        width: prize.implicitWidth + 90
        height: 120
        radius: 60
        color: "#40000000"
        border.color: "#e8c674"
        border.width: 4
        Row {
            id: prize
            anchors.centerIn: parent
            spacing: 20
            Text {
                LocalizeRTLText { key: "stakes.reward" }
                color: "#fff1c2"
                font.pixelSize: 46
                anchors.verticalCenter: parent.verticalCenter
            }
            AppIcon { name: "coin"; width: 74; height: 74; anchors.verticalCenter: parent.verticalCenter }
            Text {
                objectName: "coinTxt"
                text: view.panel.coinTxt
                color: "#ffe08a"
                font.pixelSize: 62
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    // The table the four seats sit at.
    Item {
        id: table
        width: 860
        height: 860
        anchors.horizontalCenter: parent.horizontalCenter
        y: 420
        // Seats follow the table's playing order, not the text direction.
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        Rectangle {
            anchors.centerIn: parent
            width: 500
            height: 500
            radius: 250
            color: "#4a2b15"
            border.color: "#2c190b"
            border.width: 6
            Rectangle {
                anchors.fill: parent
                anchors.margins: 26
                radius: width / 2
                border.color: "#d9b46a"
                border.width: 4
                gradient: Gradient {
                    GradientStop { position: 0; color: "#0b3d25" }
                    GradientStop { position: 0.5; color: "#1f7a4d" }
                    GradientStop { position: 1; color: "#0b3d25" }
                }
            }
            // Searching: a coin spins in the middle of the table.
            LoadingSpinner {
                anchors.centerIn: parent
                visible: view.panel.searchAnims
            }
            AppIcon {
                anchors.centerIn: parent
                name: "trophy"
                width: 170
                height: 170
                visible: !view.panel.searchAnims
            }
        }

        // One seat: its player's avatar and name, or an empty chair that
        // pulses while the search runs.
        component Seat: Item {
            id: seat
            required property int slot
            required property MatchmakingPanel panel
            readonly property bool taken: panel.avatarsEnabled[slot]
            objectName: "seat" + slot
            width: 250
            height: 280

            Rectangle {
                id: frame
                anchors.horizontalCenter: parent.horizontalCenter
                width: 190
                height: 190
                radius: 40
                color: seat.taken ? "#1c2b3a" : "#30000000"
                border.color: seat.taken ? "#e8c674" : "#80fff1c2"
                border.width: 6
                Image {
                    anchors.fill: parent
                    anchors.margins: 16
                    visible: seat.taken
                    source: "image://avatars/" + seat.panel.avatars[seat.slot]
                    sourceSize.width: 256
                    sourceSize.height: 256
                    smooth: true
                }
                Text {
                    anchors.centerIn: parent
                    visible: !seat.taken
                    text: "?"
                    color: "#a0fff1c2"
                    font.pixelSize: 96
                    font.bold: true
                }
                SequentialAnimation on scale {
                    running: !seat.taken && seat.panel.searchAnims
                    loops: Animation.Infinite
                    NumberAnimation { from: 1; to: 1.08; duration: 600; easing.type: Easing.InOutQuad }
                    NumberAnimation { from: 1.08; to: 1; duration: 600; easing.type: Easing.InOutQuad }
                }
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: frame.bottom
                anchors.topMargin: -14
                width: Math.max(170, name.implicitWidth + 40)
                height: 66
                radius: 33
                color: "#e0101820"
                border.color: "#e8c674"
                border.width: 3
                visible: name.text !== ""
                Text {
                    id: name
                    objectName: "slotName" + seat.slot
                    anchors.centerIn: parent
                    text: seat.panel.names[seat.slot]
                    color: "white"
                    font.pixelSize: 40
                    font.bold: true
                    elide: Text.ElideRight
                }
            }
        }

        Seat { slot: 0; panel: view.panel; anchors.horizontalCenter: parent.horizontalCenter; anchors.bottom: parent.bottom }
        Seat { slot: 1; panel: view.panel; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter }
        Seat { slot: 2; panel: view.panel; anchors.horizontalCenter: parent.horizontalCenter; anchors.top: parent.top }
        Seat { slot: 3; panel: view.panel; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter }
    }

    // The search's seconds, then the countdown.
    Text {
        objectName: "timerTxt"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1340
        text: view.panel.timerTxt
        color: view.panel.countingDown ? "#ffe08a" : "white"
        font.pixelSize: view.panel.countingDown ? 84 : 110
        font.bold: true
        style: Text.Raised
        styleColor: "#5c3b00"
    }
    Text {
        objectName: "matchmakingTxt"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1520
        text: view.panel.matchmakingTxt
        color: "#fff1c2"
        font.pixelSize: 60
        font.bold: true
    }
}
