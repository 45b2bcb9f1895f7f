import QtQuick
import QtQuick.Window
import QtQuick.Controls
import Hokm

// The table screen. Drawn in the 1080 x 1920 reference layout and scaled to
// the window; table units from the C++ side (origin at the centre, y up)
// become layout pixels as (540 + x, 960 - y).
Item {
    id: screen
    objectName: "gameOnline"
    anchors.fill: parent
    // The table is laid out by coordinates; texts still run right to left.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    property alias uiManager: ui
    readonly property rect viewport: camera.viewportFor(width, height, Qt.rect(0, 0, 0, 0))
    readonly property real tableScale: Math.min(width * viewport.width / 1080, height * viewport.height / 1920)

    UIManager {
        id: ui
        canvasScale: screen.tableScale
        onSceneRequested: (scene) => SceneLoader.LoadScene(scene)
    }
    CameraSetting { id: camera }

    readonly property var hudCentres: [Qt.point(-395, -465), Qt.point(428, 400), Qt.point(-390, 600), Qt.point(-440, 400)]
    readonly property var clothColours: [["#1f7a4d", "#0b3d25"], ["#24568f", "#0e2647"], ["#8a2336", "#3d0c17"], ["#26756f", "#0b3331"]]

    Rectangle {
        anchors.fill: parent
        color: "#071a11"
    }

    Item {
        id: table
        objectName: "table"
        width: 1080
        height: 1920
        scale: screen.tableScale
        transformOrigin: Item.TopLeft
        x: (screen.width - width * scale) / 2 + ui.tableShake.offsetX * scale
        y: (screen.height - height * scale) / 2 - ui.tableShake.offsetY * scale

        // What the camera sees moves with its shake: the cloth, the deck and the cards.
        Translate {
            id: cameraView
            x: ui.cameraShake.offsetX
            y: -ui.cameraShake.offsetY
        }

        // The felt cloth with a wooden rim.
        Rectangle {
            anchors.fill: parent
            transform: cameraView
            radius: 60
            color: "#4a2b15"
            border.color: "#2c190b"
            border.width: 6
        }
        // The felt: lighter in the middle, darker towards the rim.
        Rectangle {
            x: 24; y: 24
            transform: cameraView
            width: parent.width - 48
            height: parent.height - 48
            radius: 40
            border.color: "#d9b46a"
            border.width: 4
            gradient: Gradient {
                GradientStop { position: 0; color: screen.clothColours[ui.tableStyle % 4][1] }
                GradientStop { position: 0.5; color: screen.clothColours[ui.tableStyle % 4][0] }
                GradientStop { position: 1; color: screen.clothColours[ui.tableStyle % 4][1] }
            }
        }
        // The play area ring in the middle.
        Rectangle {
            anchors.centerIn: parent
            transform: cameraView
            width: 660; height: 660; radius: 330
            color: "transparent"
            border.color: "#30ffffff"
            border.width: 4
        }

        // Score frames: the user's team on the right, the opponents on the left.
        ScoreFrame {
            objectName: "team1TotalScore"
            x: 810 - width / 2; y: 30
            label: "شما"
            score: ui.team1TotalScoreText
            pulse: ui.team1ScoreScale
            tableStyle: ui.tableStyle
            z: 20
        }
        ScoreFrame {
            objectName: "team2TotalScore"
            x: 270 - width / 2; y: 30
            label: "حریف"
            accent: "#c9d3e0"
            score: ui.team2TotalScoreText
            pulse: ui.team2ScoreScale
            tableStyle: ui.tableStyle
            z: 20
        }

        // Hokm symbol between the frames.
        Rectangle {
            id: hokmHolder
            width: 150; height: 150; radius: 75
            x: 540 - width / 2; y: 25
            color: "#f8f3e3"
            border.color: "#e8c674"
            border.width: 6
            Image {
                id: hokmImage
                objectName: "hokmImage"
                anchors.centerIn: parent
                width: 100; height: 100
                source: ui.hokmImage
                sourceSize: Qt.size(200, 200)
                visible: ui.hokmVisible && ui.hokmImage !== ""
                onVisibleChanged: if (visible) appear.restart()
                NumberAnimation on scale { id: appear; from: 2.2; to: 1; duration: 450; easing.type: Easing.OutBack }
            }
            // Waiting for another player's hokm (online).
            BusyIndicator {
                objectName: "waitHokmPanel"
                anchors.centerIn: parent
                width: 110; height: 110
                running: ui.waitHokmPanel
                visible: ui.waitHokmPanel
            }
        }
        Row {
            x: 540 - width / 2; y: 185
            spacing: 18
            Row {
                spacing: 6
                TableIcon { kind: "cup"; width: 34; height: 34 }
                Text { objectName: "roundsTxt"; text: ui.roundsTxt; color: "white"; font.pixelSize: 30; font.bold: true }
            }
            Row {
                spacing: 6
                TableIcon { kind: "coin"; width: 34; height: 34 }
                Text { objectName: "rewardTxt"; text: ui.rewardTxt; color: "white"; font.pixelSize: 30; font.bold: true }
            }
        }

        TrickPileView { pile: ui.winCardsParent1; back: ui.backSprite }
        TrickPileView { pile: ui.winCardsParent2; back: ui.backSprite }

        // Player panels.
        Repeater {
            model: ui.playerHuds
            PlayerHudView {
                required property int index
                required property QtObject modelData
                hud: modelData
                objectName: "playerHud" + index
                x: 540 + screen.hudCentres[index].x - width / 2
                y: 960 - screen.hudCentres[index].y - height / 2
                z: 50
            }
        }

        // The deck while dealing.
        Item {
            visible: ui.deckVisible
            x: 540 - 80; y: 960 - 116
            width: 160; height: 232
            z: 90
            transform: cameraView
            Repeater {
                model: 4
                Rectangle {
                    required property int index
                    x: -index * 3; y: -index * 3
                    width: 160; height: 232; radius: 12
                    color: "white"; border.color: "#777"
                    Image { anchors.fill: parent; anchors.margins: 2; source: ui.backSprite; sourceSize: Qt.size(320, 464) }
                }
            }
        }

        // Where the user's turn is shown: a glow along the hand.
        Rectangle {
            objectName: "yourTurnPanel"
            visible: opacity > 0
            x: 540 - width / 2; y: 1545
            width: 980; height: 360; radius: 180
            color: "#22fff3b0"
            border.color: "#a0ffe9a8"
            border.width: 5
            // Fades in, then holds still: a waiting table draws no frames.
            opacity: ui.yourTurnPanel ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 300 } }
        }

        // Every card object (their draw order, 100 and up, is kept inside).
        Item {
            anchors.fill: parent
            z: 100
            transform: cameraView
            Repeater {
                model: ui.cards
                CardItem {
                    pointerSpace: screen
                    pixelScale: screen.tableScale * Screen.devicePixelRatio
                }
            }
        }

        // The hakem marker's fly-in copies.
        Repeater {
            model: ui.playerHuds
            TableIcon {
                required property int index
                required property QtObject modelData
                readonly property point target: Qt.point(540 + screen.hudCentres[index].x + 58,
                                                         960 - screen.hudCentres[index].y - 62)
                kind: "crown"
                width: 64; height: 64
                visible: modelData.markerCopyVisible
                opacity: modelData.markerCopyOpacity
                scale: modelData.markerCopyScale
                rotation: 18 * modelData.markerCopyProgress
                x: 540 + (target.x - 540) * modelData.markerCopyProgress - width / 2
                y: 960 + (target.y - 960) * modelData.markerCopyProgress - height / 2
                z: 790
            }
        }

        HokmSelectionPanel {
            ui: ui
            x: 540 - width / 2; y: 1035
            z: 800
        }

        // The side menu: music switch and the way out.
        SideMenuView {
            ui: ui
            z: 1050
        }

        // Message box.
        Item {
            anchors.fill: parent
            visible: ui.messagePanel
            z: 1000
            Rectangle { anchors.fill: parent; color: "#80000000" }
            MouseArea { anchors.fill: parent; onClicked: ui.HideMessage() }
            Rectangle {
                anchors.centerIn: parent
                width: 760; height: 300; radius: 40
                color: "#1d2733"; border.color: "#e8c674"; border.width: 4
                Text {
                    objectName: "messageTxt"
                    anchors.centerIn: parent
                    width: parent.width - 80
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: ui.messageTxt
                    color: "white"; font.pixelSize: 42
                }
            }
        }

        // Disconnection: a retry button over a dimmed table.
        Item {
            anchors.fill: parent
            visible: ui.dcPanel
            z: 1001
            Rectangle { anchors.fill: parent; color: "#b0000000"; MouseArea { anchors.fill: parent } }
            Rectangle {
                anchors.centerIn: parent
                width: 200; height: 200; radius: 100
                color: "#f2c14e"; border.color: "white"; border.width: 5
                TableIcon { anchors.centerIn: parent; kind: "retry"; color: "#3a2608"; width: 110; height: 110 }
                MouseArea { anchors.fill: parent; onClicked: ui.OnBTN_RetyAfterDc() }
            }
        }

        BusyIndicator {
            anchors.centerIn: parent
            width: 160; height: 160
            running: ui.loadingPanel
            visible: ui.loadingPanel
            z: 1002
        }

        EndGamePanelView {
            objectName: "endGamePanel"
            panel: ui.endGamePanel
            z: 1100
        }
    }
}
