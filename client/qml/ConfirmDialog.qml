import QtQuick
import Hokm

// A question with two answers over the screen: `yes` and `no`.
ModalPanel {
    id: dialog
    property alias title: ribbon.text
    property alias question: label.text
    property string yesText: "بله"
    property string noText: "خیر"
    property string yesName
    property string noName
    property color yesTop: "#ffd976"
    property color yesBottom: "#e8a934"
    signal yes()
    signal no()
    cardHeight: 600

    PanelTitle { id: ribbon; visible: text !== "" }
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
            fontSize: 48
            faceTop: "#f4f1e6"
            faceBottom: "#cfc6ad"
            rim: "#ffffff"
            sound: TableButton.Sound.Click
            onClicked: dialog.no()
        }
    }
}
