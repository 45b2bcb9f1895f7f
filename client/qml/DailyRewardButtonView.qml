import QtQuick
import Hokm

// The home page's daily-reward button: a gift with the time left (or
// "آماده") under it and a red dot while the day waits to be claimed.
Item {
    id: view
    required property DailyRewardBTN button
    width: 170
    height: 200

    GameButton {
        id: face
        objectName: "dailyRewardButton"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 140
        height: 140
        icon: "gift"
        iconSize: 96
        sound: TableButton.Sound.None  // the button plays the click
        faceTop: view.button.isReady ? "#ffe48a" : "#f4f1e6"
        faceBottom: view.button.isReady ? "#e8a934" : "#cfc6ad"
        rim: "#ffffff"
        onClicked: view.button.OnBTN_OpenPanel()
    }
    Rectangle {
        objectName: "dailyRewardDot"
        visible: view.button.dot
        width: 40
        height: 40
        radius: 20
        color: "#ff4d3d"
        border.color: "white"
        border.width: 4
        anchors.top: face.top
        anchors.right: face.right
        anchors.margins: -6
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: Math.max(150, timer.implicitWidth + 30)
        height: 54
        radius: 27
        color: "#c0061a12"
        border.color: "#70e8c674"
        border.width: 3
        Text {
            id: timer
            objectName: "dailyRewardTimer"
            anchors.centerIn: parent
            text: view.button.timerTxt
            color: view.button.isReady ? "#ffe08a" : "white"
            font.pixelSize: 34
            font.bold: true
        }
    }
}
