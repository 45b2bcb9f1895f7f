import QtQuick
import Hokm

// A small round button with one icon (the rows' actions).
GameButton {
    property color tint: "#f4f1e6"
    width: 96
    height: 96
    iconSize: 54
    faceTop: tint
    faceBottom: Qt.darker(tint, 1.25)
    rim: "#ffffff"
    sound: TableButton.Sound.Button
}
