import QtQuick
import Hokm

// A leaderboard row from rank 4 on (and the player's own row): rank,
// avatar, name, level and score; tapping it opens the profile card.
Rectangle {
    id: row
    required property LbItem item
    property bool own: false
    objectName: "lbRow_" + row.item.rankTxt
    width: ListView.view ? ListView.view.width : 920
    height: 130
    radius: 28
    color: row.own ? "#c0604010" : "#b0132a22"
    border.color: row.own ? "#ffd976" : "#60e8c674"
    border.width: 3

    Text {
        id: rank
        objectName: "lbRankTxt"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 110
        horizontalAlignment: Text.AlignHCenter
        text: row.item.rankTxt
        color: "#ffe08a"
        font.pixelSize: 44
        font.bold: true
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 24
    }
    Avatar {
        id: avatar
        anchors.left: rank.right
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 100
        height: 100
        avatar: row.item.avatarImg
    }
    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 20
        anchors.right: score.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            objectName: "lbNameTxt"
            width: parent.width
            text: row.item.nameTxt
            textFormat: Text.PlainText
            color: "white"
            height: 50
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 40
            font.bold: true
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
        Row {
            spacing: 6
            AppIcon { name: "xp"; width: 36; height: 36 }
            Text {
                objectName: "lbLvlTxt"
                text: row.item.lvltxt
                color: "#d8e6de"
                font.pixelSize: 30
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    Rectangle {
        id: score
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(140, scoreText.implicitWidth + 50)
        height: 76
        radius: 38
        color: "#80000000"
        border.color: "#e8c674"
        border.width: 3
        Text {
            id: scoreText
            objectName: "lbScoreTxt"
            anchors.centerIn: parent
            text: row.item.scoreTxt
            color: "#ffe08a"
            font.pixelSize: 40
            font.bold: true
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: row.item.OnBTN_ShowProfile()
    }
}
