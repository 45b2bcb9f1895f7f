import QtQuick
import Hokm

// A panel that ends the start-up: a picture, a title, the message, and the
// way on (when there is one) beside the quit button.
ModalPanel {
    id: panel
    property string icon
    property alias title: ribbon.text
    property alias message: body.text
    property string actionText
    signal action()
    cardHeight: 780

    PanelTitle { id: ribbon }
    AppIcon {
        name: panel.icon
        width: 190
        height: 190
        anchors.horizontalCenter: parent.horizontalCenter
        y: 100
    }
    Text {
        id: body
        anchors.horizontalCenter: parent.horizontalCenter
        y: 310
        width: parent.width - 120
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: "white"
        font.pixelSize: 44
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 50
        spacing: 40
        GameButton {
            objectName: panel.objectName + "Action"
            visible: panel.actionText !== ""
            width: 340
            height: 130
            text: panel.actionText
            icon: "update"
            fontSize: 46
            onClicked: panel.action()
        }
        GameButton {
            objectName: panel.objectName + "Quit"
            width: 300
            height: 130
            text: "خروج"
            icon: "exit"
            fontSize: 46
            faceTop: "#ff8a7a"
            faceBottom: "#d0402f"
            rim: "#ffd0c8"
            textColor: "white"
            onClicked: Init.OnBTN_QuitApp()
        }
    }
}
