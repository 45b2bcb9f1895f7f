import QtQuick
import Hokm

// The desktop's rewarded video: a short clip of the game over every screen,
// the seconds until the reward, and the close button (closing early gives
// up the reward).
Item {
    id: view
    objectName: "adClip"
    anchors.fill: parent
    visible: StandInAdNetwork.showing
    readonly property real t: StandInAdNetwork.progress

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.hsla(0.42 - view.t * 0.08, 0.55, 0.16, 1) }
            GradientStop { position: 1.0; color: "#050d0a" }
        }
        MouseArea { anchors.fill: parent }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 150
        LocalizeRTLText { key: "ad.title" }
        color: "#a0ffffff"
        font.pixelSize: 36
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 260
        LocalizeRTLText { key: "app.title" }
        color: "#f6d67a"
        font.pixelSize: 180 + 60 * Math.sin(Math.min(1, view.t * 3) * Math.PI / 2)
        font.bold: true
        style: Text.Raised
        styleColor: "#5c3b00"
    }
    // The four aces dealt one by one onto the cloth.
    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 700
        width: 900
        height: 520
        component Dealt: Image {
            required property int slot
            required property string face
            required property real progress
            readonly property real arrived: Math.max(0, Math.min(1, progress * 4 - slot * 0.6))
            width: 230
            height: 322
            x: 335 + (slot - 1.5) * 170 * arrived
            y: 100 + (1 - arrived) * 700
            rotation: (slot - 1.5) * 14 * arrived
            opacity: arrived > 0 ? 1 : 0
            source: "image://cards/Card_0/" + face
            sourceSize.width: 460
            sourceSize.height: 644
            smooth: true
        }
        Dealt { slot: 0; face: "Hearts_14"; progress: view.t }
        Dealt { slot: 1; face: "Spades_14"; progress: view.t }
        Dealt { slot: 2; face: "Diamonds_14"; progress: view.t }
        Dealt { slot: 3; face: "Clubs_14"; progress: view.t }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1300
        width: parent.width - 80
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        opacity: Math.max(0, Math.min(1, view.t * 2.5 - 1))
        LocalizeRTLText { key: "ad.slogan" }
        color: "white"
        font.pixelSize: 60
        font.bold: true
    }

    // The seconds until the reward, and the clip's progress.
    Text {
        objectName: "adSecondsLeft"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1600
        LocalizeRTLText { key: "ad.rewardIn"; arguments: [StandInAdNetwork.secondsLeft.toString()] }
        color: "#fff1c2"
        font.pixelSize: 44
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1690
        width: 900
        height: 24
        radius: 12
        color: "#40ffffff"
        Rectangle {
            width: parent.width * view.t
            height: parent.height
            radius: 12
            color: "#ffd976"
        }
    }
    CloseButton {
        objectName: "closeAd"
        anchors.right: parent.right
        anchors.rightMargin: 40
        y: 60
        onClicked: StandInAdNetwork.Close()
    }
}
