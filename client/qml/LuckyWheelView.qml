import QtQuick
import Hokm

// The lucky wheel: eight segments of the four suits under a pointer; the
// spin button plays a rewarded video first. Where the wheel stops names
// the player's lucky hokm.
ModalPanel {
    id: view
    required property LuckyWheel wheel
    readonly property var suits: ["Spades", "Hearts", "Clubs", "Diamonds"]
    objectName: "luckyWheelPanel"
    visible: wheel.shown
    cardWidth: 960
    cardHeight: 1380

    PanelTitle { textKey: "wheel.title" }
    CloseButton {
        objectName: "closeLuckyWheel"
        visible: !view.wheel.isSpinning
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: -30
        onClicked: view.wheel.Close()
    }

    Item {
        id: stage
        anchors.horizontalCenter: parent.horizontalCenter
        y: 120
        width: 820
        height: 820

        Rectangle {  // the rim
            anchors.fill: parent
            radius: width / 2
            color: "#5c3b00"
            border.color: "#ffd976"
            border.width: 14
        }
        Item {
            id: wheelTransform
            objectName: "wheelTransform"
            anchors.fill: parent
            anchors.margins: 26
            rotation: view.wheel.angle

            Canvas {
                id: face
                anchors.fill: parent
                readonly property int count: view.wheel.numberOfItems
                onPaint: {
                    const ctx = getContext("2d")
                    const r = width / 2
                    const step = 2 * Math.PI / count
                    ctx.reset()
                    for (let i = 0; i < count; ++i) {
                        // Segment i is centred i steps anticlockwise from the top.
                        const centre = -Math.PI / 2 - i * step
                        ctx.beginPath()
                        ctx.moveTo(r, r)
                        ctx.arc(r, r, r, centre - step / 2, centre + step / 2, false)
                        ctx.closePath()
                        ctx.fillStyle = i % 2 === 0 ? "#1f7a4d" : "#f4ead2"
                        ctx.fill()
                        ctx.lineWidth = 6
                        ctx.strokeStyle = "#e8c674"
                        ctx.stroke()
                    }
                }
            }
            Repeater {
                model: view.wheel.numberOfItems
                delegate: Image {
                    required property int index
                    readonly property real angle: -index * 360 / 8
                    width: 150
                    height: 150
                    x: 384 - width / 2 + 270 * Math.sin(angle * Math.PI / 180)
                    y: 384 - height / 2 - 270 * Math.cos(angle * Math.PI / 180)
                    rotation: angle
                    source: "image://hokm/Hokm_" + ["Spades", "Hearts", "Clubs", "Diamonds"][index % 4]
                    sourceSize.width: 192
                    sourceSize.height: 192
                    smooth: true
                }
            }
        }
        Rectangle {  // the hub
            anchors.centerIn: parent
            width: 150
            height: 150
            radius: 75
            color: "#ffd976"
            border.color: "#5c3b00"
            border.width: 8
            AppIcon { anchors.centerIn: parent; width: 90; height: 90; name: "clover" }
        }
        // The pointer above the wheel.
        Canvas {
            anchors.horizontalCenter: parent.horizontalCenter
            y: -34
            width: 100
            height: 110
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.beginPath()
                ctx.moveTo(0, 0)
                ctx.lineTo(width, 0)
                ctx.lineTo(width / 2, height)
                ctx.closePath()
                ctx.fillStyle = "#d6302a"
                ctx.fill()
                ctx.lineWidth = 6
                ctx.strokeStyle = "#fff1c2"
                ctx.stroke()
            }
        }
    }

    Text {
        objectName: "wheelResult"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 990
        visible: !view.wheel.spinBtn && !view.wheel.isSpinning && view.wheel.selectedItemIndex >= 0
        LocalizeRTLText {
            key: "wheel.todaysSuit"
            arguments: [LocalizationManager.text("wheel.suit" + Math.max(0, view.wheel.selectedItemIndex) % 4,
                                                 LocalizationManager.currentLanguageIndex)]
        }
        color: "#ffe08a"
        font.pixelSize: 54
        font.bold: true
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 990
        visible: view.wheel.isSpinning
        LocalizeRTLText { key: "wheel.spinning" }
        color: "white"
        font.pixelSize: 48
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 990
        visible: view.wheel.spinBtn
        LocalizeRTLText { key: "wheel.watchToSpin" }
        color: "white"
        font.pixelSize: 42
    }
    GameButton {
        objectName: "spinButton"
        visible: view.wheel.spinBtn
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 60
        width: 560
        height: 150
        textKey: "wheel.spin"
        icon: "video"
        fontSize: 56
        sound: TableButton.Sound.Click
        onClicked: view.wheel.SpinWheel()
    }
}
