pragma ComponentBehavior: Bound

import QtQuick
import Hokm

// The lobby of the custom table the player sits at: the number (copied on
// a press), the terms and options, the four slots around the table (slots
// 0 and 2 against 1 and 3), the host's team changes and start, the table
// chat and leaving with confirmation.
Item {
    id: view
    required property TableLobby lobby
    objectName: "tableLobby"
    anchors.fill: parent
    visible: lobby.shown

    MenuBackground {}
    MouseArea { anchors.fill: parent }

    component Seat: Column {
        id: seat
        property int slotIndex
        readonly property lobbySlot info: view.lobby.seats[slotIndex]
        objectName: "lobbySlot" + slotIndex
        // Seats keep their sides in either language, as on the game table.
        LayoutMirroring.enabled: false
        spacing: 8
        width: 260
        Avatar {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 170
            height: 170
            opacity: seat.info.filled ? 1 : 0.35
            avatar: seat.info.avatar
            vip: seat.info.filled && seat.info.vip
        }
        Text {
            objectName: "lobbyDisplayName" + seat.slotIndex
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: 36
            font.bold: seat.info.filled
            text: seat.info.displayName
            LocalizeRTLText {}
        }
        Rectangle {
            objectName: "lobbyYourIndicator" + seat.slotIndex
            anchors.horizontalCenter: parent.horizontalCenter
            visible: seat.info.isMe
            width: 110
            height: 46
            radius: 23
            color: "#ffd976"
            Text {
                anchors.centerIn: parent
                color: "#3a2300"
                font.pixelSize: 28
                font.bold: true
                LocalizeRTLText { key: "tables.you" }
            }
        }
    }

    PanelTitle {
        y: 90
        textKey: "tables.lobbyTitle"
    }
    Text {
        objectName: "lobbyNumTxt"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 200
        color: "#9fd3ff"
        font.pixelSize: 64
        font.bold: true
        text: "#" + view.lobby.numTxt
    }
    GameButton {
        objectName: "copyNumBtn"
        anchors.left: parent.left
        anchors.leftMargin: 60
        y: 190
        width: 260
        height: 100
        textKey: "tables.copyNumber"
        icon: "copy"
        iconSize: 46
        fontSize: 30
        sound: TableButton.Sound.Button
        onClicked: view.lobby.OnBTN_CopyNum()
    }
    GameButton {
        objectName: "lobbyChatBtn"
        visible: view.lobby.chatBtn
        anchors.right: parent.right
        anchors.rightMargin: 60
        y: 190
        width: 120
        height: 100
        icon: "chat"
        iconSize: 60
        sound: TableButton.Sound.Button
        onClicked: view.lobby.chatPanel.ShowHide(true)
        Rectangle {
            visible: view.lobby.chatPanel.chatNotif
            anchors.right: parent.right
            anchors.top: parent.top
            width: 30
            height: 30
            radius: 15
            color: "#ff4b4b"
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 330
        spacing: 40
        TableTerm { objectName: "lobbyEnteranceTxt"; labelKey: "tables.entrance"; value: view.lobby.enterance.toString(); icon: "coin" }
        TableTerm { objectName: "lobbyRewardTxt"; labelKey: "tables.reward"; value: view.lobby.reward.toString(); icon: "coin" }
        TableTerm { objectName: "lobbyRoundsTxt"; labelKey: "tables.rounds"; value: view.lobby.rounds.toString() }
        TableTerm { objectName: "lobbyLvlTxt"; labelKey: "tables.level"; value: view.lobby.lvl.toString() }
    }

    // The table, with the slots around it: 0 below, 1 on the right, 2 above, 3 on the left.
    Rectangle {
        id: cloth
        anchors.horizontalCenter: parent.horizontalCenter
        y: 820
        width: 440
        height: 440
        radius: 60
        color: "#1f7a4d"
        border.color: "#e8c674"
        border.width: 6
        Column {
            anchors.centerIn: parent
            spacing: 16
            Image {
                objectName: "lobbyCardImg"
                anchors.horizontalCenter: parent.horizontalCenter
                height: 190
                width: 133
                sourceSize.height: 380
                source: "image://cards/Card_" + view.lobby.cardDesign + "/Spades_13"
            }
            TableOptionIcons {
                anchors.horizontalCenter: parent.horizontalCenter
                chat: view.lobby.hasChat
                emoji: view.lobby.hasEmoji
                bor: view.lobby.hasBor
            }
        }
    }
    Seat { slotIndex: 0; anchors.horizontalCenter: cloth.horizontalCenter; anchors.top: cloth.bottom; anchors.topMargin: 20 }
    Seat { slotIndex: 1; anchors.verticalCenter: cloth.verticalCenter; anchors.left: cloth.right; anchors.leftMargin: 20 }
    Seat { slotIndex: 2; anchors.horizontalCenter: cloth.horizontalCenter; anchors.bottom: cloth.top; anchors.bottomMargin: 20 }
    Seat { slotIndex: 3; anchors.verticalCenter: cloth.verticalCenter; anchors.right: cloth.left; anchors.rightMargin: 20 }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1580
        spacing: 30
        GameButton {
            objectName: "lobbyChangeTeamBtn1"
            visible: view.lobby.changeTeamBtn1
            width: 300
            height: 100
            textKey: "tables.changeTeam"
            fontSize: 32
            faceTop: "#8fc7ff"
            faceBottom: "#3a78c2"
            rim: "#e0f0ff"
            textColor: "#08213d"
            sound: TableButton.Sound.Button
            onClicked: view.lobby.OnBTN_ChangeTeam(view.lobby.changeTeamSeat1)
        }
        GameButton {
            objectName: "lobbyChangeTeamBtn2"
            visible: view.lobby.changeTeamBtn2
            width: 300
            height: 100
            textKey: "tables.swapSides"
            fontSize: 36
            faceTop: "#8fc7ff"
            faceBottom: "#3a78c2"
            rim: "#e0f0ff"
            textColor: "#08213d"
            sound: TableButton.Sound.Button
            onClicked: view.lobby.OnBTN_ChangeTeam(view.lobby.changeTeamSeat2)
        }
    }

    // The host's bar starts the match; the others wait for the host.
    Row {
        objectName: view.lobby.isOwner ? "lobbyOwnerDown" : "lobbyPlayerDown"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 70
        spacing: 40
        GameButton {
            objectName: "lobbyExitBtn"
            width: 320
            height: 140
            textKey: "tables.leave"
            icon: "exit"
            fontSize: 44
            faceTop: "#ff8a7a"
            faceBottom: "#b8322a"
            sound: TableButton.Sound.Button
            onClicked: view.lobby.OnBTN_Exit()
        }
        GameButton {
            objectName: "lobbyStartBtn"
            visible: view.lobby.isOwner && view.lobby.startBtn
            width: 380
            height: 140
            textKey: "tables.start"
            icon: "cards"
            fontSize: 52
            faceTop: "#8fe3a5"
            faceBottom: "#2f9a58"
            rim: "#e6ffe9"
            textColor: "#06250f"
            sound: TableButton.Sound.Click
            onClicked: view.lobby.OnBTN_Start()
        }
        Text {
            objectName: "waitingHost"
            visible: !view.lobby.isOwner
            anchors.verticalCenter: parent.verticalCenter
            color: "#c9d6df"
            font.pixelSize: 36
            LocalizeRTLText { key: "tables.waitingHost" }
        }
    }

    ModalPanel {
        objectName: "tableChatPanel"
        visible: view.lobby.chatPanel.shown
        cardWidth: 1000
        cardHeight: 1500
        PanelTitle { textKey: "tables.chat" }
        CloseButton {
            objectName: "closeTableChat"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: -30
            onClicked: view.lobby.chatPanel.ShowHide(false)
        }
        ChatView {
            x: 40
            y: 90
            width: parent.width - 80
            height: parent.height - y - 40
            log: view.lobby.chatPanel.log
            onSend: view.lobby.chatPanel.OnBTN_SendChat()
        }
    }

    ConfirmDialog {
        objectName: "lobbyExitPanel"
        visible: view.lobby.exitPanel
        cardHeight: 700
        titleKey: "tables.leaveTitle"
        questionKey: "tables.leaveQuestion"
        yesKey: "tables.leave"
        noKey: "settings.cancel"
        yesName: "confirmExit"
        noName: "cancelExit"
        yesTop: "#ff8a7a"
        yesBottom: "#b8322a"
        onYes: view.lobby.OnBTN_Exit_Confirm()
        onNo: view.lobby.OnBTN_Exit_Cancel()
    }
}
