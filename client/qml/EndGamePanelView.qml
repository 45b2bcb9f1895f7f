import QtQuick
import Hokm

// The end-of-game panel: result, rewards, the four players and the way back.
Item {
    id: endView
    required property EndGamePanel panel
    anchors.fill: parent
    visible: panel.shown

    // Blocks the table underneath.
    Rectangle {
        anchors.fill: parent
        color: "#b0000000"
        MouseArea { anchors.fill: parent }
    }

    Item {
        id: card
        objectName: "endGameCard"
        width: 900
        height: 1000
        anchors.centerIn: parent
        scale: endView.visible ? 1 : 0.6
        opacity: endView.visible ? 1 : 0
        Behavior on scale { NumberAnimation { duration: 450; easing.type: endView.panel.win ? Easing.OutBack : Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 300 } }

        function centreY(panelY) { return height / 2 - panelY }

        // bgwin / bgLose
        Rectangle {
            objectName: "bgwin"
            anchors.fill: parent
            radius: 48
            visible: endView.panel.win
            gradient: Gradient {
                GradientStop { position: 0; color: "#5a3d0c" }
                GradientStop { position: 0.45; color: "#2b1d08" }
                GradientStop { position: 1; color: "#1a1206" }
            }
            border.color: "#f2c14e"
            border.width: 8
        }
        Rectangle {
            objectName: "bgLose"
            anchors.fill: parent
            radius: 48
            visible: !endView.panel.win
            gradient: Gradient {
                GradientStop { position: 0; color: "#34404f" }
                GradientStop { position: 1; color: "#151b24" }
            }
            border.color: "#8796a8"
            border.width: 8
        }

        // Win effect: a glowing trophy and falling confetti.
        Item {
            anchors.fill: parent
            visible: endView.panel.winVfx
            clip: true
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 10
                width: 220
                height: 220
                radius: 110
                color: "#40ffd54f"
                SequentialAnimation on scale {
                    running: endView.panel.winVfx
                    loops: Animation.Infinite
                    NumberAnimation { from: 0.9; to: 1.12; duration: 700; easing.type: Easing.InOutSine }
                    NumberAnimation { from: 1.12; to: 0.9; duration: 700; easing.type: Easing.InOutSine }
                }
            }
            TableIcon {
                kind: "cup"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 36
                width: 170
                height: 170
            }
            Repeater {
                model: 18
                Rectangle {
                    id: confetto
                    required property int index
                    width: 16
                    height: 26
                    radius: 4
                    color: ["#f2c14e", "#ff6b5b", "#7CFC9A", "#8fe3ff", "#ffffff"][confetto.index % 5]
                    x: 40 + (confetto.index * 47) % 820
                    rotation: confetto.index * 37
                    // Falls while the win effect shows.
                    NumberAnimation on y {
                        running: confetto.visible
                        loops: Animation.Infinite
                        from: -40 - (confetto.index % 6) * 60
                        to: 1000
                        duration: 2600 + (confetto.index % 5) * 300
                    }
                }
            }
        }

        // Rewards box.
        Rectangle {
            id: rewards
            objectName: "rewards"
            width: 560
            height: 110
            radius: 55
            anchors.horizontalCenter: parent.horizontalCenter
            y: -endView.panel.rewardsY - height / 2
            Behavior on y { NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }
            color: "#66000000"
            border.color: "#f2c14e"
            border.width: 3
            Row {
                anchors.centerIn: parent
                spacing: 60
                // The coins first, on the side the language reads from.
                LocalizeHorizontalOrVerticalLayoutGroup {
                    HorizontalOrVerticalLayoutGroupProperties { reverseArrangment: false }
                    HorizontalOrVerticalLayoutGroupProperties { reverseArrangment: true }
                }
                Row {
                    spacing: 14
                    TableIcon { kind: "coin"; width: 60; height: 60 }
                    Text {
                        objectName: "txtCoinValue"
                        text: endView.panel.txtCoinValue
                        color: "white"; font.pixelSize: 50; font.bold: true
                    }
                }
                Row {
                    spacing: 14
                    TableIcon { kind: "cup"; width: 60; height: 60 }
                    Text {
                        objectName: "txtCupValue"
                        // Kept left to right, so the sign stays in front.
                        text: "\u200E" + endView.panel.txtCupValue
                        color: "white"; font.pixelSize: 50; font.bold: true
                    }
                }
            }
        }

        component PlayerCell: Column {
            id: cell
            property string name
            property int level
            property int avatar
            // 0 for the user; 1 teammate, 2 and 3 the opponents.
            property int row
            property bool canAsk
            property EndGamePanel panel
            spacing: 6
            width: 300
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 110; height: 110; radius: 24
                color: "#1c2b3a"; border.color: "#e8c674"; border.width: 4
                Image {
                    anchors.fill: parent; anchors.margins: 10
                    source: "image://avatars/" + cell.avatar
                    sourceSize.width: 200
                    sourceSize.height: 200
                    smooth: true
                }
                // Level, on the avatar's other corner (as on the player panels).
                LevelBadge {
                    visible: cell.level > 0
                    x: -width / 2 + 6
                    y: -height / 2 + 6
                    labelName: "levelText" + cell.row
                    text: cell.level
                }
                // Friend request, on the avatar's corner.
                TableButton {
                    objectName: "addFriendButton" + cell.row
                    visible: cell.canAsk
                    x: parent.width - width / 2 - 6
                    y: -height / 2 + 6
                    width: 50; height: 50; radius: 25
                    faceColor: "#2f9e5b"
                    border.color: "white"; border.width: 3
                    onClicked: cell.panel.OnBTN_AddFriend(cell.row)
                    Text {
                        anchors.centerIn: parent
                        text: "+"
                        color: "white"; font.pixelSize: 38; font.bold: true
                    }
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: cell.name
                color: "white"; font.pixelSize: 32; font.bold: true
            }
        }

        component TeamRow: Item {
            id: teamRow
            property string nameA
            property string nameB
            property int avatarA
            property int avatarB
            property int levelA
            property int levelB
            property int rowA
            property int rowB
            property bool canAskA
            property bool canAskB
            property EndGamePanel panel
            property bool winners
            width: 800
            height: 160
            Rectangle {
                anchors.fill: parent
                radius: 30
                color: teamRow.winners ? "#30f2c14e" : "#20ffffff"
            }
            Row {
                anchors.centerIn: parent
                spacing: 80
                // The user (or the first opponent) first, on the side the language reads from.
                LocalizeHorizontalOrVerticalLayoutGroup {
                    HorizontalOrVerticalLayoutGroupProperties { reverseArrangment: false }
                    HorizontalOrVerticalLayoutGroupProperties { reverseArrangment: true }
                }
                PlayerCell { name: teamRow.nameA; level: teamRow.levelA; avatar: teamRow.avatarA; row: teamRow.rowA; canAsk: teamRow.canAskA; panel: teamRow.panel }
                PlayerCell { name: teamRow.nameB; level: teamRow.levelB; avatar: teamRow.avatarB; row: teamRow.rowB; canAsk: teamRow.canAskB; panel: teamRow.panel }
            }
        }

        TeamRow {
            objectName: "myTeam"
            anchors.horizontalCenter: parent.horizontalCenter
            y: card.centreY(endView.panel.myTeamY) - height / 2
            Behavior on y { NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }
            nameA: endView.panel.names[0]; avatarA: endView.panel.avatars[0]; levelA: endView.panel.levels[0]
            nameB: endView.panel.names[1]; avatarB: endView.panel.avatars[1]; levelB: endView.panel.levels[1]
            panel: endView.panel
            rowA: 0; rowB: 1; canAskB: endView.panel.addFriendTeammateBtn
            winners: endView.panel.win
        }

        // The divider, carrying the final score.
        Item {
            id: line
            width: 800
            height: 70
            anchors.horizontalCenter: parent.horizontalCenter
            y: card.centreY(endView.panel.lineY) - height / 2
            Behavior on y { NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }
            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: parent.width; height: 3; color: "#80f2c14e" }
            Rectangle {
                anchors.centerIn: parent
                width: 200; height: 64; radius: 32
                color: "#1a1206"; border.color: "#f2c14e"; border.width: 3
                Text {
                    objectName: "finalScore"
                    anchors.centerIn: parent
                    // The user's team first from the side the language reads from, as in the rows.
                    readonly property int ours: endView.panel.win ? endView.panel.scoreWinner : endView.panel.scoreLoser
                    readonly property int theirs: endView.panel.win ? endView.panel.scoreLoser : endView.panel.scoreWinner
                    text: "\u200E" + (LocalizationManager.rightToLeft ? theirs + " : " + ours : ours + " : " + theirs)
                    color: "white"; font.pixelSize: 38; font.bold: true
                }
            }
        }

        TeamRow {
            objectName: "oppTeam"
            anchors.horizontalCenter: parent.horizontalCenter
            y: card.centreY(endView.panel.oppTeamY) - height / 2
            Behavior on y { NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }
            nameA: endView.panel.names[2]; avatarA: endView.panel.avatars[2]; levelA: endView.panel.levels[2]
            nameB: endView.panel.names[3]; avatarB: endView.panel.avatars[3]; levelB: endView.panel.levels[3]
            panel: endView.panel
            rowA: 2; rowB: 3
            canAskA: endView.panel.addFriendOp1Btn; canAskB: endView.panel.addFriendOp2Btn
            winners: !endView.panel.win
        }

        TableButton {
            objectName: "returnButton"
            width: 150; height: 110; radius: 55
            anchors.horizontalCenter: parent.horizontalCenter
            y: 850
            pressedColor: "#d9a733"
            border.color: "white"; border.width: 4
            onClicked: endView.panel.OnReturnBtn()
            TableIcon { anchors.centerIn: parent; kind: "home"; color: "#3a2608"; width: 66; height: 66 }
        }
    }
}
