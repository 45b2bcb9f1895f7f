import QtQuick

// The icons of a table's options: chat, emoji and bor, each shown only when
// the table has it.
Row {
    property bool chat: false
    property bool emoji: false
    property bool bor: false
    property real iconSize: 56
    spacing: 10
    AppIcon {
        objectName: "optionChat"
        visible: parent.chat
        width: parent.iconSize
        height: parent.iconSize
        name: "chat"
    }
    AppIcon {
        objectName: "optionEmoji"
        visible: parent.emoji
        width: parent.iconSize
        height: parent.iconSize
        name: "emoji"
    }
    AppIcon {
        objectName: "optionBor"
        visible: parent.bor
        width: parent.iconSize
        height: parent.iconSize
        name: "bor"
    }
}
