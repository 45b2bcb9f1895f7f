import QtQuick
import Hokm

// The leaderboard page: the four boards' tabs, the time left in the
// board's period, the top three on their podium, rank 4 on below, and the
// player's own row.
PageFrame {
    id: page
    required property LbPanel panel
    readonly property string scoreIcon: page.panel.lb === "Day" ? "leaderboard" : "trophy"
    titleKey: "menu.leaderboard"
    emblem: "leaderboard"

    Row {
        id: tabs
        anchors.horizontalCenter: parent.horizontalCenter
        y: 80
        spacing: 16
        ChoiceButton {
            objectName: "lbTab0"
            width: 215
            height: 100
            textKey: "leaderboard.daily"
            chosen: page.panel.currentTab === 0
            onClicked: page.panel.OnBTN_SelectTab(0)
        }
        ChoiceButton {
            objectName: "lbTab1"
            width: 215
            height: 100
            textKey: "leaderboard.weekly"
            chosen: page.panel.currentTab === 1
            onClicked: page.panel.OnBTN_SelectTab(1)
        }
        ChoiceButton {
            objectName: "lbTab2"
            width: 215
            height: 100
            textKey: "leaderboard.monthly"
            chosen: page.panel.currentTab === 2
            onClicked: page.panel.OnBTN_SelectTab(2)
        }
        ChoiceButton {
            objectName: "lbTab3"
            width: 215
            height: 100
            text: "VIP"
            chosen: page.panel.currentTab === 3
            onClicked: page.panel.OnBTN_SelectTab(3)
        }
    }

    Row {
        id: timer
        anchors.horizontalCenter: parent.horizontalCenter
        y: 200
        height: 60
        spacing: 12
        visible: page.panel.timerShown
        AppIcon { name: "clock"; width: 50; height: 50; anchors.verticalCenter: parent.verticalCenter }
        Text {
            LocalizeRTLText { key: "leaderboard.endsIn" }
            color: "#d8e6de"
            font.pixelSize: 36
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "lbTimerTxt"
            text: page.panel.timerTxt
            color: "white"
            font.pixelSize: 36
            font.bold: true
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    // One of the top three: medal, avatar, name, level and score.
    component Podium: Item {
        id: place
        required property LbItem item
        required property int rank
        required property string scoreIcon
        objectName: "top" + rank
        width: 300
        height: 380
        opacity: place.item.shown ? 1 : 0  // the podium keeps its places
        enabled: place.item.shown
        AppIcon {
            name: "medal_" + place.rank
            width: 80
            height: 80
            anchors.horizontalCenter: parent.horizontalCenter
            z: 1
        }
        Avatar {
            id: avatar
            anchors.horizontalCenter: parent.horizontalCenter
            y: 56
            width: place.rank === 1 ? 180 : 150
            height: width
            avatar: place.item.avatarImg
        }
        Text {
            id: name
            objectName: "podiumNameTxt"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: avatar.bottom
            anchors.topMargin: 10
            width: parent.width - 10
            horizontalAlignment: Text.AlignHCenter
            text: place.item.nameTxt
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: 38
            font.bold: true
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: name.bottom
            anchors.topMargin: 6
            spacing: 8
            AppIcon { name: place.scoreIcon; width: 44; height: 44 }
            Text {
                objectName: "podiumScoreTxt"
                text: place.item.scoreTxt
                color: "#ffe08a"
                font.pixelSize: 40
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                LocalizeRTLText { key: "stakes.level"; arguments: [place.item.lvltxt] }
                color: "#d8e6de"
                font.pixelSize: 28
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: place.item.OnBTN_ShowProfile()
        }
    }

    Row {
        id: podium
        anchors.horizontalCenter: parent.horizontalCenter
        y: 270
        spacing: 10
        Podium { item: page.panel.second; rank: 2; scoreIcon: page.scoreIcon; y: 40 }
        Podium { item: page.panel.first; rank: 1; scoreIcon: page.scoreIcon }
        Podium { item: page.panel.third; rank: 3; scoreIcon: page.scoreIcon; y: 40 }
    }

    Text {
        objectName: "lbEmpty"
        visible: !page.panel.first.shown
        anchors.horizontalCenter: parent.horizontalCenter
        y: 420
        LocalizeRTLText { key: "leaderboard.empty" }
        color: "#c8d8cf"
        font.pixelSize: 42
    }

    ListView {
        id: list
        objectName: "lbListParent"
        x: 40
        y: 690
        width: parent.width - 80
        height: parent.height - y - (own.visible ? own.height + 30 : 0) - 24
        clip: true
        spacing: 14
        model: page.panel.listParent
        delegate: LbRow {}
    }

    LbRow {
        id: own
        objectName: "lbMyItem"
        x: 40
        width: parent.width - 80
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        visible: page.panel.myItem.shown
        item: page.panel.myItem
        own: true
    }
}
