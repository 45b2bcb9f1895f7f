import QtQuick
import Hokm

// Another player's profile card: avatar and level, name and ID, trophies,
// the statistics block of the own profile, and the account's age.
ModalPanel {
    id: panel
    required property OthersProfile card
    objectName: "othersProfile"
    visible: panel.card.shown
    cardWidth: 960
    cardHeight: 1720

    PanelTitle { textKey: "others.title" }
    CloseButton {
        objectName: "closeOthersProfile"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: -30
        onClicked: panel.card.OnBTN_Close()
    }

    Avatar {
        id: avatar
        objectName: "profileAvatarImg"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 90
        width: 200
        height: 200
        avatar: panel.card.avatarImg
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: -30
            width: 150
            height: 70
            radius: 35
            color: "#d99a2b"
            border.color: "#fff1c2"
            border.width: 3
            Row {
                anchors.centerIn: parent
                spacing: 6
                AppIcon { name: "xp"; width: 44; height: 44 }
                Text {
                    objectName: "profileLvlTxt"
                    text: panel.card.lvlTxt
                    color: "#3a2300"
                    font.pixelSize: 38
                    font.bold: true
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
    Text {
        id: name
        objectName: "profileNameTxt"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 330
        width: parent.width - 100
        horizontalAlignment: Text.AlignHCenter
        text: panel.card.displayNameTxt
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "white"
        font.pixelSize: 56
        font.bold: true
    }
    Text {
        id: idLine
        objectName: "profileIdTxt"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: name.bottom
        anchors.topMargin: 8
        text: panel.card.idTxt
        textFormat: Text.PlainText
        color: "#c8d8cf"
        font.pixelSize: 38
    }
    Rectangle {
        id: cupRow
        objectName: "profileCupRow"
        visible: panel.card.cupRow
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: idLine.bottom
        anchors.topMargin: 24
        width: cups.implicitWidth + 60
        height: 90
        radius: 45
        color: "#80000000"
        border.color: "#e8c674"
        border.width: 3
        Row {
            id: cups
            anchors.centerIn: parent
            spacing: 12
            AppIcon { name: "trophy"; width: 60; height: 60 }
            Text {
                objectName: "profileCupTxt"
                text: panel.card.cupTxt
                color: "#ffe08a"
                font.pixelSize: 46
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    ProfileStatsBlock {
        id: stats
        objectName: "profileStats"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: cupRow.bottom
        anchors.topMargin: 30
        stats: panel.card.stats
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: stats.bottom
        anchors.topMargin: 30
        spacing: 14
        AppIcon { name: "calendar"; width: 56; height: 56 }
        Text {
            LocalizeRTLText { key: "others.age" }
            color: "#d8e6de"
            font.pixelSize: 38
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "profileLifetimeTxt"
            text: panel.card.lifetimeTxt
            color: "white"
            font.pixelSize: 38
            font.bold: true
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
