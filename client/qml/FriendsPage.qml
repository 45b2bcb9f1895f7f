import QtQuick
import Hokm

// The friends page: the user's own ID and the count out of 50 over three
// tabs: friends (sent requests on top), received requests, and the search
// by player code or user name over the recently online players.
PageFrame {
    id: page
    required property FriendsPanel panel
    titleKey: "menu.friends"
    emblem: "friends"

    Item {
        id: top
        x: 40
        y: 80
        width: parent.width - 80
        height: 70
        Text {
            objectName: "myIDTxt"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: "ID: " + page.panel.myIDTxt
            textFormat: Text.PlainText
            color: "#fff1c2"
            font.pixelSize: 38
            font.bold: true
        }
        Rectangle {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: count.implicitWidth + 110
            height: 64
            radius: 32
            color: "#80000000"
            border.color: "#70e8c674"
            border.width: 3
            Row {
                anchors.centerIn: parent
                spacing: 10
                AppIcon { name: "friends"; width: 46; height: 46 }
                Text {
                    id: count
                    objectName: "countTxt"
                    text: page.panel.countTxt
                    color: "white"
                    font.pixelSize: 36
                    font.bold: true
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    Row {
        id: tabs
        anchors.horizontalCenter: parent.horizontalCenter
        y: 170
        spacing: 20
        ChoiceButton {
            objectName: "tab0"
            width: 290
            height: 110
            textKey: "friends.tabFriends"
            chosen: page.panel.currentTab === 0
            onClicked: page.panel.OnBTN_SelectTab(0)
            MarkerDot {
                objectName: "friendsChatDot"
                visible: page.panel.friendsChatDot
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: -8
            }
        }
        ChoiceButton {
            objectName: "tab1"
            width: 290
            height: 110
            textKey: "friends.tabRequests"
            chosen: page.panel.currentTab === 1
            onClicked: page.panel.OnBTN_SelectTab(1)
            MarkerDot {
                objectName: "requestsNotifDot"
                visible: page.panel.requestsNotifDot
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: -8
            }
        }
        ChoiceButton {
            objectName: "tab2"
            width: 290
            height: 110
            textKey: "friends.tabSearch"
            chosen: page.panel.currentTab === 2
            onClicked: page.panel.OnBTN_SelectTab(2)
        }
    }

    // The rows of one tab, with a line when it has none.
    component RowList: ListView {
        id: list
        property string emptyKey
        x: 40
        width: parent.width - 80
        clip: true
        spacing: 16
        delegate: Component { FriendRow {} }
        Text {
            visible: list.count === 0
            anchors.horizontalCenter: parent.horizontalCenter
            y: 80
            LocalizeRTLText { key: list.emptyKey }
            color: "#c8d8cf"
            font.pixelSize: 40
        }
    }

    RowList {
        objectName: "listParent"
        visible: page.panel.currentTab === 0
        y: 310
        height: parent.height - y - 30
        model: page.panel.listParent
        emptyKey: "friends.noFriends"
    }
    RowList {
        objectName: "reqsListParent"
        visible: page.panel.currentTab === 1
        y: 310
        height: parent.height - y - 30
        model: page.panel.reqsListParent
        emptyKey: "friends.noRequests"
    }

    // The search tab: the field and its button, then the players found.
    Item {
        id: searchPanel
        objectName: "searchPanel"
        visible: page.panel.currentTab === 2
        anchors.fill: parent

        Rectangle {
            id: field
            x: 40
            y: 310
            width: parent.width - 80 - searchButton.width - 20
            height: 110
            radius: 30
            color: "#f4f1e6"
            border.color: "#e8c674"
            border.width: 4
            TextInput {
                id: searchInput
                objectName: "searchInput"
                anchors.fill: parent
                anchors.leftMargin: 30
                anchors.rightMargin: 30
                verticalAlignment: TextInput.AlignVCenter
                color: "#1d2a22"
                font.pixelSize: 44
                maximumLength: 40
                clip: true
                inputMethodHints: Qt.ImhNoPredictiveText
                onAccepted: page.panel.OnBTN_Search(text)
            }
            Text {
                anchors.fill: searchInput
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                visible: searchInput.text === ""
                LocalizeRTLText { key: "friends.searchHint" }
                color: "#8a8f86"
                font.pixelSize: 40
            }
        }
        GameButton {
            id: searchButton
            objectName: "searchButton"
            anchors.right: parent.right
            anchors.rightMargin: 40
            y: 310
            width: 150
            height: 110
            icon: "search"
            iconSize: 64
            onClicked: page.panel.OnBTN_Search(searchInput.text)
        }
        Text {
            id: recentTitle
            objectName: "searchTitle"
            anchors.top: field.bottom
            anchors.topMargin: 20
            anchors.left: parent.left
            anchors.leftMargin: 50
            LocalizeRTLText { key: page.panel.searchResult ? "friends.searchResult" : "friends.recentOnline" }
            color: "#fff1c2"
            font.pixelSize: 36
        }
        RowList {
            objectName: "searchResListParent"
            anchors.top: recentTitle.bottom
            anchors.topMargin: 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 30
            model: page.panel.searchResListParent
            emptyKey: "friends.noPlayers"
        }
    }
}
