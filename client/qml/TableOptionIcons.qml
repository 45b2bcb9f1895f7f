import QtQuick

// The icons of a table's options: chat, emoji and bor, each shown only when
// the table has it.
Row {
    property bool chat: false
    property bool emoji: false
    property bool bor: false
    property real iconSize: 56
    spacing: 10
    Image {
        objectName: "chatObj"
        visible: parent.chat
        width: parent.iconSize
        height: parent.iconSize
        source: "qrc:/icons/chat.png"
    }
    Image {
        objectName: "emojiObj"
        visible: parent.emoji
        width: parent.iconSize
        height: parent.iconSize
        source: "qrc:/icons/emoji.png"
    }
    Image {
        objectName: "borObj"
        visible: parent.bor
        width: parent.iconSize
        height: parent.iconSize
        source: "qrc:/icons/bor.png"
    }
}
