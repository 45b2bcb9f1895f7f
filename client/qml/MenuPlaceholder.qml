import QtQuick
import QtQuick.Controls
import Hokm

// The menu until the main menu screen exists: the title, a fan of cards and
// the offline game button.
Item {
    id: menu
    readonly property real unit: Math.min(width / 1080, height / 1920)

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#155e45" }
            GradientStop { position: 1.0; color: "#08281d" }
        }
    }

    Text {
        id: title
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height * 0.14
        text: "حکم"
        color: "#f6d67a"
        font.pixelSize: 260 * menu.unit
        font.bold: true
        style: Text.Raised
        styleColor: "#5c3b00"
    }

    Item {
        id: fan
        width: parent.width
        height: 520 * menu.unit
        anchors.top: title.bottom
        anchors.topMargin: 60 * menu.unit
        FanCard { sprite: "Hearts_14"; slot: 0; unit: menu.unit; fanWidth: fan.width }
        FanCard { sprite: "Spades_14"; slot: 1; unit: menu.unit; fanWidth: fan.width }
        FanCard { sprite: "Diamonds_14"; slot: 2; unit: menu.unit; fanWidth: fan.width }
        FanCard { sprite: "Clubs_14"; slot: 3; unit: menu.unit; fanWidth: fan.width }
    }

    component FanCard: Image {
        id: fanCard
        required property string sprite
        required property int slot
        required property real unit
        required property real fanWidth
        width: 250 * unit
        height: 350 * unit
        x: fanWidth / 2 - width / 2 + (slot - 1.5) * 110 * unit
        y: 60 * unit + Math.abs(slot - 1.5) * 24 * unit
        rotation: (slot - 1.5) * 12
        transformOrigin: Item.Bottom
        source: "image://cards/Card_0/" + sprite
        sourceSize.width: width * 2
        sourceSize.height: height * 2
        smooth: true
        mipmap: true

        Rectangle {  // soft shadow under the card
            z: -1
            x: 10 * fanCard.unit
            y: 14 * fanCard.unit
            width: parent.width
            height: parent.height
            radius: 18 * fanCard.unit
            color: "#50000000"
        }
    }

    Button {
        id: offlineButton
        objectName: "offlineButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: fan.bottom
        anchors.topMargin: 120 * menu.unit
        width: 620 * menu.unit
        height: 170 * menu.unit
        text: "بازی آفلاین"
        font.pixelSize: 70 * menu.unit
        font.bold: true
        contentItem: Text {
            text: offlineButton.text
            font: offlineButton.font
            color: "#3a2300"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: height / 2
            gradient: Gradient {
                GradientStop { position: 0.0; color: offlineButton.down ? "#e0a93a" : "#ffd976" }
                GradientStop { position: 1.0; color: offlineButton.down ? "#b57b12" : "#e8a934" }
            }
            border.color: "#fff1c2"
            border.width: 4 * menu.unit
        }
        onClicked: {
            SoundManager.PlayBtnSfx()
            SceneLoader.StartOfflineGame()
        }
    }
}
