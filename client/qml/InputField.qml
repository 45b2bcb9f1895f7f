import QtQuick
import Hokm

// A one-line text field on a dark, rimmed pill, with a faint hint while it
// is empty. `text` is what was typed.
Rectangle {
    id: field
    property alias text: input.text
    property alias input: input
    property string hint
    // A hint from the language tables, in place of hint.
    property string hintKey
    property int maximumLength: 32
    property int inputMethodHints: Qt.ImhNone
    signal accepted()
    width: 720
    height: 130
    radius: 40
    color: "#0d1a22"
    border.color: input.activeFocus ? "#ffd976" : "#70e8c674"
    border.width: 4

    TextInput {
        id: input
        anchors.fill: parent
        anchors.leftMargin: 36
        anchors.rightMargin: 36
        verticalAlignment: TextInput.AlignVCenter
        horizontalAlignment: TextInput.AlignHCenter
        color: "white"
        font.pixelSize: 52
        maximumLength: field.maximumLength
        inputMethodHints: field.inputMethodHints
        selectByMouse: true
        clip: true
        onAccepted: field.accepted()
    }
    Text {
        anchors.centerIn: parent
        visible: input.text === "" && !input.activeFocus
        text: field.hint
        color: "#80ffffff"
        font.pixelSize: 44
        LocalizeRTLText { key: field.hintKey }
    }
}
