import QtQuick
import Hokm

// The home page: the title over the fan of aces, the online and offline
// game buttons, the table buttons and the chat button, each shown as the
// server's settings allow; the daily reward and the lucky wheel at one top
// corner, the settings under the chat button at the other.
Item {
    id: home
    required property Menu menu
    required property MenuScreens screens
    required property TableScreens tables

    Text {
        id: title
        anchors.horizontalCenter: parent.horizontalCenter
        y: 10
        color: "#f6d67a"
        font.pixelSize: 210
        font.bold: true
        style: Text.Raised
        styleColor: "#5c3b00"
        LocalizeRTLText { key: "app.title" }
    }
    CardFan {
        id: fan
        cardWidth: 200
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: title.bottom
        anchors.topMargin: 10
    }

    Column {
        id: buttons
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: fan.bottom
        anchors.topMargin: 30
        spacing: 34

        GameButton {
            objectName: "onlineButton"
            width: 720
            height: 160
            visible: home.menu.onllineBtn
            textKey: "menu.online"
            icon: "online"
            fontSize: 62
            sound: TableButton.Sound.None  // the menu plays it
            faceTop: "#7fe08e"
            faceBottom: "#2f9a4c"
            rim: "#d8ffd8"
            textColor: "#0c2e14"
            onClicked: home.menu.OnOnlineBtn()
        }
        GameButton {
            objectName: "offlineButton"
            width: 720
            height: 160
            textKey: "menu.offline"
            icon: "offline"
            fontSize: 62
            sound: TableButton.Sound.None
            onClicked: home.menu.OnOfflineBtn()
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 30
            GameButton {
                objectName: "publicTableButton"
                visible: home.menu.publicTableBtn
                width: 345
                height: 140
                textKey: "menu.publicTables"
                icon: "public_table"
                iconSize: 70
                fontSize: 36
                faceTop: "#8fc7ff"
                faceBottom: "#3a78c2"
                rim: "#e0f0ff"
                textColor: "#08213d"
                onClicked: home.tables.browser.Show()
            }
            GameButton {
                objectName: "privateTableButton"
                visible: home.menu.privateTableBtn
                width: 345
                height: 140
                textKey: "menu.privateTable"
                icon: "private_table"
                iconSize: 70
                fontSize: 36
                faceTop: "#d9b0ff"
                faceBottom: "#8a4cc2"
                rim: "#f3e6ff"
                textColor: "#26083d"
                onClicked: home.tables.privateJoin.Show()
            }
        }
    }

    GameButton {
        objectName: "chatButton"
        visible: home.menu.chatBtn
        width: 130
        height: 130
        anchors.right: parent.right
        anchors.rightMargin: 40
        y: 40
        icon: "chat"
        iconSize: 82
        sound: TableButton.Sound.None  // the chat plays it
        faceTop: "#f4f1e6"
        faceBottom: "#cfc6ad"
        rim: "#ffffff"
        onClicked: home.menu.publicChat.Show()
    }

    Column {
        objectName: "homeRewards"
        visible: !home.menu.offlineBlock
        anchors.left: parent.left
        anchors.leftMargin: 30
        y: 30
        spacing: 20
        DailyRewardButtonView { button: home.screens.dailyRewardBtn }
        GameButton {
            objectName: "wheelButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 140
            height: 140
            icon: "wheel"
            iconSize: 96
            sound: TableButton.Sound.None
            faceTop: "#f4f1e6"
            faceBottom: "#cfc6ad"
            rim: "#ffffff"
            onClicked: home.screens.luckyWheel.Open()
        }
    }
    GameButton {
        objectName: "settingsButton"
        visible: !home.menu.offlineBlock
        width: 130
        height: 130
        anchors.right: parent.right
        anchors.rightMargin: 40
        y: 200
        icon: "settings"
        iconSize: 82
        sound: TableButton.Sound.None
        faceTop: "#f4f1e6"
        faceBottom: "#cfc6ad"
        rim: "#ffffff"
        onClicked: home.screens.settings.Open()
    }
}
