import QtQuick
import Hokm

// One public table of the browser: its host, number, terms and options,
// the seated count, and the join button.
Rectangle {
    id: row
    required property tableCard card
    signal join()
    width: 980
    height: 250
    radius: 36
    color: "#1f3442"
    border.color: "#70e8c674"
    border.width: 3

    Avatar {
        id: hostAvatar
        objectName: "cardOwnerAvatar"
        // Anchored, not placed: a right-to-left language moves it to the right.
        anchors.left: parent.left
        anchors.leftMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        width: 150
        height: 150
        avatar: row.card.ownerAvatar
        vip: row.card.ownerVip
    }
    Column {
        objectName: "cardOwner"
        anchors.left: hostAvatar.right
        anchors.leftMargin: 20
        anchors.top: parent.top
        anchors.topMargin: 26
        spacing: 6
        width: 250
        Text {
            objectName: "cardOwnerNameTxt"
            width: parent.width
            elide: Text.ElideRight
            color: "white"
            // Set, so that a right-to-left language mirrors it whatever the name's script.
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: 38
            font.bold: true
            text: row.card.ownerName
            LocalizeRTLText {}
        }
        Text {
            objectName: "cardOwnerLvlTxt"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            color: "#ffd976"
            font.pixelSize: 30
            LocalizeRTLText { key: "stakes.level"; arguments: [row.card.ownerLvl.toString()] }
        }
        // The number and the options share a line: a fourth line would not fit the row.
        Row {
            objectName: "cardNumLine"
            anchors.left: parent.left
            spacing: 14
            Text {
                id: numText
                objectName: "cardNumTxt"
                color: "#9fd3ff"
                font.pixelSize: 34
                text: "#" + row.card.numTxt
            }
            TableOptionIcons {
                objectName: "cardOptions"
                anchors.verticalCenter: numText.verticalCenter
                chat: row.card.hasChat
                emoji: row.card.hasEmoji
                bor: row.card.hasBor
                iconSize: 36
            }
        }
    }
    // Two by two: a row of four does not fit between the host and the button.
    Grid {
        objectName: "cardTerms"
        anchors.right: joinButton.left
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        columns: 2
        columnSpacing: 22
        rowSpacing: 0
        component Term: TableTerm { labelSize: 22; valueSize: 30 }
        Term { labelKey: "tables.entrance"; value: row.card.enterance.toString(); icon: "coin" }
        Term { labelKey: "tables.reward"; value: row.card.reward.toString(); icon: "coin" }
        Term { labelKey: "tables.rounds"; value: row.card.round.toString() }
        Term { labelKey: "tables.level"; value: row.card.reqLvl.toString() }
    }
    Column {
        id: joinButton
        objectName: "cardJoin"
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Text {
            objectName: "cardJoinedTxt"
            anchors.horizontalCenter: parent.horizontalCenter
            color: "white"
            font.pixelSize: 34
            text: row.card.joined + "/4"
        }
        GameButton {
            objectName: "joinTable_" + row.card.numTxt
            width: 150
            height: 100
            textKey: "tables.join"
            fontSize: 38
            sound: TableButton.Sound.Click
            onClicked: row.join()
        }
    }
}
