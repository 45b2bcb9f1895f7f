import QtQuick
import Hokm

// A chat's lines (newest at the bottom), the notice of a refused message,
// and the input with its send button. `send` when the user sends. Without
// a log it shows nothing.
Item {
    id: chat
    property ChatLog log: null
    signal send()

    ListView {
        id: lines
        objectName: "chatsList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: notice.top
        anchors.bottomMargin: 10
        clip: true
        spacing: 14
        model: chat.log ? chat.log.chatsList : null
        delegate: ChatLine {}
        onCountChanged: positionViewAtEnd()
        Text {
            visible: lines.count === 0
            anchors.centerIn: parent
            LocalizeRTLText { key: "chat.noMessages" }
            color: "#c8d8cf"
            font.pixelSize: 40
        }
    }

    Rectangle {
        id: notice
        objectName: "chatNotice"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: inputRow.top
        anchors.bottomMargin: visible ? 14 : 0
        visible: chat.log !== null && chat.log.noticeTxt !== ""
        width: Math.min(noticeText.implicitWidth + 80, parent.width)
        height: visible ? 80 : 0
        radius: 40
        color: "#e0401818"
        border.color: "#ff8a7a"
        border.width: 3
        Text {
            id: noticeText
            anchors.centerIn: parent
            text: chat.log ? chat.log.noticeTxt : ""
            color: "white"
            font.pixelSize: 34
        }
    }

    Item {
        id: inputRow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 120
        Rectangle {
            anchors.left: parent.left
            anchors.right: sendButton.left
            anchors.rightMargin: 18
            height: parent.height
            radius: 34
            color: "#f4f1e6"
            border.color: "#e8c674"
            border.width: 4
            TextInput {
                id: input
                objectName: "chatinput"
                anchors.fill: parent
                anchors.leftMargin: 30
                anchors.rightMargin: 30
                verticalAlignment: TextInput.AlignVCenter
                color: "#1d2a22"
                font.pixelSize: 40
                clip: true
                maximumLength: chat.log ? chat.log.maxLength : 0
                text: chat.log ? chat.log.chatinput : ""
                onTextEdited: if (chat.log) chat.log.chatinput = text
                onAccepted: chat.send()
            }
            Text {
                anchors.fill: input
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                visible: input.text === ""
                LocalizeRTLText { key: "chat.writeHint" }
                color: "#8a8f86"
                font.pixelSize: 38
            }
        }
        GameButton {
            id: sendButton
            objectName: "sendButton"
            anchors.right: parent.right
            width: 140
            height: parent.height
            icon: "send"
            iconSize: 66
            faceTop: "#7fe08e"
            faceBottom: "#2f9a4c"
            rim: "#d8ffd8"
            sound: TableButton.Sound.Click
            onClicked: chat.send()
        }
    }
}
