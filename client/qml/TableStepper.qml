import QtQuick
import Hokm

// One term of the creation panel: its label, the value between a minus and
// a plus button.
Column {
    id: stepper
    property string labelKey
    property string value
    property string name
    signal step(bool add)
    spacing: 8
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        color: "#fff1c2"
        font.pixelSize: 36
        LocalizeRTLText { key: stepper.labelKey }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16
        GameButton {
            objectName: stepper.name + "Down"
            width: 90
            height: 90
            text: "−"
            fontSize: 56
            sound: TableButton.Sound.None
            onClicked: stepper.step(false)
        }
        Text {
            objectName: stepper.name + "Txt"
            width: 170
            height: 90
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "white"
            font.pixelSize: 50
            font.bold: true
            text: stepper.value
        }
        GameButton {
            objectName: stepper.name + "Up"
            width: 90
            height: 90
            text: "+"
            fontSize: 56
            sound: TableButton.Sound.None
            onClicked: stepper.step(true)
        }
    }
}
