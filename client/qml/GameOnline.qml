import QtQuick
import QtQuick.Controls
import Hokm

// The table screen. Drawn in the 1080 x 1920 reference layout and scaled to
// the window; the C++ side's table units map to it through TableGeometry.
Item {
    id: screen
    objectName: "gameOnline"
    anchors.fill: parent
    // The table is laid out by coordinates; texts still run right to left.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    property alias uiManager: ui
    property alias onlineManager: online
    property alias replayPlayer: replay
    readonly property rect viewport: camera.viewportFor(width, height, Qt.rect(0, 0, 0, 0))
    readonly property real tableScale: Math.min(width * viewport.width / TableGeometry.width,
                                                height * viewport.height / TableGeometry.height)
    readonly property point tableCentre: TableGeometry.toLayout(Qt.point(0, 0))

    UIManager {
        id: ui
        tableCards.canvasScale: screen.tableScale
        onSceneRequested: (scene) => SceneLoader.LoadScene(scene)
    }
    // The controller of an online game; it stays idle offline.
    OnlineManager {
        id: online
        uiManager: ui
    }
    // --autoplay: the computer strategy plays the user's seat.
    AutoPlayer {
        uiManager: ui
        onlineManager: online
    }
    // A replay opened from the profile drives the table instead of a game.
    ReplayPlayer {
        id: replay
        uiManager: ui
    }
    CameraSetting { id: camera }

    // The felt by table style: its middle and its rim.
    readonly property list<color> clothCentres: ["#1f7a4d", "#24568f", "#8a2336", "#26756f"]
    readonly property list<color> clothRims: ["#0b3d25", "#0e2647", "#3d0c17", "#0b3331"]

    Rectangle {
        anchors.fill: parent
        color: "#071a11"
    }

    Item {
        id: table
        objectName: "table"
        width: TableGeometry.width
        height: TableGeometry.height
        scale: screen.tableScale
        transformOrigin: Item.TopLeft
        x: (screen.width - width * scale) / 2 + ui.tableShake.offset.x * scale
        y: (screen.height - height * scale) / 2 - ui.tableShake.offset.y * scale

        // The camera's shake moves the cloth and the deck under the cards.
        readonly property point cameraShift: Qt.point(ui.cameraShake.offset.x, -ui.cameraShake.offset.y)

        // The felt cloth with a wooden rim.
        Rectangle {
            anchors.fill: parent
            transform: Translate { x: table.cameraShift.x; y: table.cameraShift.y }
            radius: 60
            color: "#4a2b15"
            border.color: "#2c190b"
            border.width: 6
        }
        // The felt: lighter in the middle, darker towards the rim.
        Rectangle {
            x: 24; y: 24
            transform: Translate { x: table.cameraShift.x; y: table.cameraShift.y }
            width: parent.width - 48
            height: parent.height - 48
            radius: 40
            border.color: "#d9b46a"
            border.width: 4
            gradient: Gradient {
                GradientStop { position: 0; color: screen.clothRims[ui.scoreBoard.tableStyle % 4] }
                GradientStop { position: 0.5; color: screen.clothCentres[ui.scoreBoard.tableStyle % 4] }
                GradientStop { position: 1; color: screen.clothRims[ui.scoreBoard.tableStyle % 4] }
            }
        }
        // The play area ring in the middle.
        Rectangle {
            anchors.centerIn: parent
            transform: Translate { x: table.cameraShift.x; y: table.cameraShift.y }
            width: 660; height: 660; radius: 330
            color: "transparent"
            border.color: "#30ffffff"
            border.width: 4
        }

        // Score frames: the user's team on the right, the opponents on the left.
        ScoreFrame {
            objectName: "team1TotalScore"
            x: 810 - width / 2; y: 30
            labelKey: "table.us"
            score: ui.scoreBoard.team1TotalScoreText
            pulse: ui.scoreBoard.team1ScoreScale
            tableStyle: ui.scoreBoard.tableStyle
            z: 20
        }
        ScoreFrame {
            objectName: "team2TotalScore"
            x: 270 - width / 2; y: 30
            labelKey: "table.them"
            accent: "#c9d3e0"
            score: ui.scoreBoard.team2TotalScoreText
            pulse: ui.scoreBoard.team2ScoreScale
            tableStyle: ui.scoreBoard.tableStyle
            z: 20
        }

        // Hokm symbol between the frames.
        Rectangle {
            id: hokmHolder
            width: 150; height: 150; radius: 75
            x: screen.tableCentre.x - width / 2; y: 25
            color: "#f8f3e3"
            border.color: "#e8c674"
            border.width: 6
            Image {
                id: hokmImage
                objectName: "hokmImage"
                anchors.centerIn: parent
                width: 100; height: 100
                source: ui.scoreBoard.hokmImage
                sourceSize.width: 200
                sourceSize.height: 200
                visible: ui.scoreBoard.hokmVisible && ui.scoreBoard.hokmImage !== ""
                onVisibleChanged: if (visible) appear.restart()
                NumberAnimation on scale { id: appear; from: 2.2; to: 1; duration: 450; easing.type: Easing.OutBack }
            }
            // Waiting for another player's hokm (online).
            BusyIndicator {
                objectName: "waitHokmPanel"
                anchors.centerIn: parent
                width: 110; height: 110
                running: ui.panels.waitHokmPanel
                visible: ui.panels.waitHokmPanel
            }
        }
        Row {
            x: screen.tableCentre.x - width / 2; y: 185
            spacing: 18
            Row {
                spacing: 6
                TableIcon { kind: "cup"; width: 34; height: 34 }
                Text { objectName: "roundsTxt"; text: ui.scoreBoard.roundsTxt; color: "white"; font.pixelSize: 30; font.bold: true }
            }
            Row {
                spacing: 6
                TableIcon { kind: "coin"; width: 34; height: 34 }
                Text { objectName: "rewardTxt"; text: ui.scoreBoard.rewardTxt; color: "white"; font.pixelSize: 30; font.bold: true }
            }
        }

        TrickPileView { pile: ui.tableCards.winCardsParent1 }
        TrickPileView { pile: ui.tableCards.winCardsParent2 }

        // Player panels.
        Repeater {
            model: ui.players.huds
            PlayerHudView {
                required property int index
                required property PlayerHud modelData
                hud: modelData
                objectName: "playerHud" + index
                // Drawn once a player was put on it (ShowPlayer sets the
                // level text): online the players arrive just after the table opens.
                visible: modelData.levelTxt !== ""
                z: 50
            }
        }

        // Quick chat, emoji and gifts (online).
        QuickChatLayer {
            objectName: "quickChatLayer"
            ui: ui
            // Its panels go over the cards, under the message box.
            z: 900
        }

        // The deck while dealing: a few backs, each a little higher.
        component DeckCard: Rectangle {
            id: deckCard
            property int depth
            property string back
            x: -depth * 3; y: -depth * 3
            width: TableGeometry.cardWidth; height: TableGeometry.cardHeight; radius: 12
            color: "white"; border.color: "#777"
            Image {
                anchors.fill: parent; anchors.margins: 2
                source: deckCard.back
                sourceSize.width: 320; sourceSize.height: 464
                // The cards share this picture's texture: made once, with mipmaps.
                mipmap: true
            }
        }
        Item {
            visible: ui.tableCards.deckVisible
            x: screen.tableCentre.x - width / 2; y: screen.tableCentre.y - height / 2
            width: TableGeometry.cardWidth; height: TableGeometry.cardHeight
            z: 90
            transform: Translate { x: table.cameraShift.x; y: table.cameraShift.y }
            DeckCard { depth: 0; back: ui.tableCards.backSprite }
            DeckCard { depth: 1; back: ui.tableCards.backSprite }
            DeckCard { depth: 2; back: ui.tableCards.backSprite }
            DeckCard { depth: 3; back: ui.tableCards.backSprite }
        }

        // Where the user's turn is shown: a glow along the hand.
        Rectangle {
            objectName: "yourTurnPanel"
            visible: opacity > 0
            x: screen.tableCentre.x - width / 2; y: 1545
            width: 980; height: 360; radius: 180
            color: "#22fff3b0"
            border.color: "#a0ffe9a8"
            border.width: 5
            // Fades in, then holds still: a waiting table draws no frames.
            opacity: ui.panels.yourTurnPanel ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 300 } }
        }

        // Every card object.
        Repeater {
            model: ui.tableCards.cards
            CardItem {}
        }

        // The hakem marker's fly-in copies: from the table's centre to the crown.
        Repeater {
            model: ui.players.huds
            TableIcon {
                id: copy
                required property PlayerHud modelData
                readonly property point from: TableGeometry.toLayout(Qt.point(0, 0))
                readonly property point to: TableGeometry.toLayout(modelData.markerPosition)
                kind: "crown"
                width: 52; height: 52
                visible: modelData.markerCopyVisible
                opacity: modelData.markerCopyOpacity
                scale: modelData.markerCopyScale
                x: copy.from.x + (copy.to.x - copy.from.x) * modelData.markerCopyProgress - width / 2
                y: copy.from.y + (copy.to.y - copy.from.y) * modelData.markerCopyProgress - height / 2
                z: 790
            }
        }

        HokmSelectionPanel {
            panels: ui.panels
            x: screen.tableCentre.x - width / 2; y: 1035
            z: 800
            onSuitChosen: (suit) => ui.SelectHokm(suit)
            onRedealClicked: ui.OnBTN_ShuffleAgain()
        }

        // Whether the last online round was dealt as the server committed to.
        DealProofMark {
            id: dealMark
            verifier: online.dealVerifier
            // Between the top hand and the play area.
            x: screen.tableCentre.x - dealMark.width / 2; y: 452
            z: 60
        }
        ReplayControlsView {
            player: replay
            z: 1040
        }

        // The side menu: music switch and the way out.
        SideMenuView {
            ui: ui
            z: 1050
        }

        // Message box.
        Item {
            anchors.fill: parent
            visible: ui.panels.messagePanel
            z: 1000
            Rectangle { anchors.fill: parent; color: "#80000000" }
            MouseArea { anchors.fill: parent; onClicked: ui.panels.HideMessage() }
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
                    text: ui.panels.messageTxt
                    color: "white"; font.pixelSize: 42
                    LocalizeRTLText {}
                }
            }
        }

        // Disconnection: a retry button over a dimmed table.
        Item {
            anchors.fill: parent
            visible: ui.panels.dcPanel
            z: 1001
            Rectangle { anchors.fill: parent; color: "#b0000000"; MouseArea { anchors.fill: parent } }
            TableButton {
                objectName: "retryButton"
                anchors.centerIn: parent
                width: 200; height: 200; radius: 100
                border.color: "white"; border.width: 5
                onClicked: ui.OnBTN_RetyAfterDc()
                TableIcon { anchors.centerIn: parent; kind: "retry"; color: "#3a2608"; width: 110; height: 110 }
            }
        }

        BusyIndicator {
            anchors.centerIn: parent
            width: 160; height: 160
            running: ui.panels.loadingPanel
            visible: ui.panels.loadingPanel
            z: 1002
        }

        // The short notice after a friend request.
        Rectangle {
            objectName: "sentReqPanel"
            visible: online.sentReqPanel
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height * 0.2
            width: sentText.implicitWidth + 60; height: 80; radius: 40
            color: "#e61d2733"
            border.color: "#2f9e5b"; border.width: 3
            z: 1200
            Text {
                id: sentText
                anchors.centerIn: parent
                color: "white"; font.pixelSize: 32; font.bold: true
                LocalizeRTLText { key: "table.friendRequestSent" }
            }
        }

        EndGamePanelView {
            objectName: "endGamePanel"
            panel: ui.endGamePanel
            z: 1100
        }
    }
}
