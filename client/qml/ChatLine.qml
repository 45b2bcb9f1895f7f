import QtQuick
import Hokm

// One message line: the user's own on the start side in green, another
// player's on the far side with their avatar and name. The text is shown
// as plain text, never interpreted.
Item {
    id: line
    required property ChatItem item
    objectName: line.item.mine ? "myChat" : "othersChat"
    width: ListView.view ? ListView.view.width : 900
    height: bubble.height + 12

    Avatar {
        id: avatar
        visible: !line.item.mine
        width: 84
        height: 84
        anchors.right: parent.right
        anchors.top: bubble.top
        avatar: line.item.avatar
    }
    Rectangle {
        id: bubble
        readonly property real widest: line.width * 0.74
        anchors.left: line.item.mine ? parent.left : undefined
        anchors.right: line.item.mine ? undefined : avatar.left
        anchors.rightMargin: 14
        width: Math.min(widest, Math.max(body.implicitWidth, name.implicitWidth, time.implicitWidth) + 48)
        height: column.implicitHeight + 28
        radius: 28
        color: line.item.mine ? "#2f7d4e" : "#26384a"
        border.color: line.item.mine ? "#7fe08e" : "#70e8c674"
        border.width: 2
        Column {
            id: column
            x: 24
            y: 14
            width: bubble.width - 48
            spacing: 4
            Text {
                id: name
                objectName: "chatNameTxt"
                visible: !line.item.mine
                width: parent.width
                text: line.item.nameTxt
                textFormat: Text.PlainText
                color: "#ffd976"
                font.pixelSize: 28
                font.bold: true
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                id: body
                objectName: "chatTxt"
                width: Math.min(implicitWidth, bubble.widest - 48)
                text: line.item.chatTxt
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "white"
                font.pixelSize: 38
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                id: time
                objectName: "chatTimeTxt"
                width: parent.width
                text: line.item.timeTxt
                color: "#b0c8bb"
                font.pixelSize: 24
                horizontalAlignment: Text.AlignRight
            }
        }
    }
}
