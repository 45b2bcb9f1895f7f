import QtQuick
import Hokm

// A question with two answers over the screen: `yes` and `no`.
ModalPanel {
    id: dialog
    property alias title: ribbon.text
    property alias question: label.text
    property string yesText
    property string noText
    // Keys in the language tables, in place of the texts above; the
    // question's %1, %2, ... are questionArguments.
    property string titleKey
    property string questionKey
    property var questionArguments: []
    property string yesKey: yesText === "" ? "common.yes" : ""
    property string noKey: noText === "" ? "common.no" : ""
    property string yesName
    property string noName
    property color yesTop: "#ffd976"
    property color yesBottom: "#e8a934"
    signal yes()
    signal no()
    cardHeight: 600

    PanelTitle { id: ribbon; textKey: dialog.titleKey; visible: text !== "" }
    Text {
        id: label
        anchors.horizontalCenter: parent.horizontalCenter
        y: 90
        width: parent.width - 100
        height: 300
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        color: "white"
        font.pixelSize: 48
        lineHeight: 1.2
        LocalizeRTLText { key: dialog.questionKey; arguments: dialog.questionArguments }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 50
        spacing: 40
        GameButton {
            objectName: dialog.yesName
            width: 340
            height: 130
            text: dialog.yesText
            textKey: dialog.yesKey
            fontSize: 48
            faceTop: dialog.yesTop
            faceBottom: dialog.yesBottom
            sound: TableButton.Sound.Click
            onClicked: dialog.yes()
        }
        GameButton {
            objectName: dialog.noName
            width: 340
            height: 130
            text: dialog.noText
            textKey: dialog.noKey
            fontSize: 48
            faceTop: "#f4f1e6"
            faceBottom: "#cfc6ad"
            rim: "#ffffff"
            sound: TableButton.Sound.Click
            onClicked: dialog.no()
        }
    }
}
