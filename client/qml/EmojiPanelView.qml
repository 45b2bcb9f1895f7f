import QtQuick
import Hokm

// The quick-chat panel over the table: the saved tab and three tabs of
// phrases or emoji; a pick is sent and the panel shuts.
Item {
    id: view
    required property EmojiPanel panel
    anchors.fill: parent
    visible: panel.shown
    z: 950

    Rectangle {
        anchors.fill: parent
        color: "#80000000"
        MouseArea { anchors.fill: parent; onClicked: view.panel.TogglePanel() }
    }

    Rectangle {
        id: frame
        x: 40
        y: 700
        width: parent.width - 80
        height: 900
        radius: 40
        color: "#f4ead2"
        border.color: "#d9b46a"
        border.width: 6
        MouseArea { anchors.fill: parent }

        PanelTitle {
            textKey: view.panel.isChat ? "quickchat.phrasesTitle" : "quickchat.emojiTitle"
        }
        CloseButton {
            objectName: "closeEmojiPanel"
            x: parent.width - width / 2 - 20
            y: -height / 2 + 20
            onClicked: view.panel.TogglePanel()
        }

        component TabButton: TableButton {
            id: tab
            required property int index
            required property EmojiPanel panel
            property string labelKey
            property string picture
            readonly property bool current: panel.currentTab === index
            objectName: "chatTab" + index
            height: 96
            radius: 24
            faceColor: current ? "#d99a2b" : "#e9dcbc"
            border.color: current ? "#fff1c2" : "#c9b98f"
            border.width: 3
            onClicked: tab.panel.OnBTN_ChangeTab(tab.index)
            Row {
                anchors.centerIn: parent
                spacing: 8
                AppIcon { name: tab.index === 0 ? "xp" : ""; width: 44; height: 44; visible: tab.index === 0 }
                Image {
                    visible: tab.picture !== ""
                    source: tab.picture
                    width: 60; height: 60
                    sourceSize.width: 128; sourceSize.height: 128
                    mipmap: true  // as the emoji of the grid, which share its texture
                }
                Text {
                    visible: tab.labelKey !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    color: tab.current ? "#3a2300" : "#5a4a2a"
                    font.pixelSize: 30
                    font.bold: true
                    LocalizeRTLText { key: tab.labelKey }
                }
            }
        }

        Row {
            id: tabs
            x: 40
            y: 80
            spacing: 16
            readonly property real tabWidth: (frame.width - 80 - 3 * spacing) / 4
            TabButton { index: 0; panel: view.panel; width: tabs.tabWidth; labelKey: "quickchat.saved" }
            TabButton {
                index: 1
                panel: view.panel
                width: tabs.tabWidth
                labelKey: view.panel.isChat ? "quickchat.tab1" : ""
                picture: view.panel.isChat ? "" : view.panel.tabIcons[0]
            }
            TabButton {
                index: 2
                panel: view.panel
                width: tabs.tabWidth
                labelKey: view.panel.isChat ? "quickchat.tab2" : ""
                picture: view.panel.isChat ? "" : view.panel.tabIcons[1]
            }
            TabButton {
                index: 3
                panel: view.panel
                width: tabs.tabWidth
                labelKey: view.panel.isChat ? "quickchat.tab3" : ""
                picture: view.panel.isChat ? "" : view.panel.tabIcons[2]
            }
        }

        Flickable {
            id: list
            objectName: "chatEmojiList"
            x: 40
            y: tabs.y + tabs.height + 30
            width: frame.width - 80
            height: frame.height - y - 40
            contentHeight: flow.height
            clip: true
            Flow {
                id: flow
                width: list.width
                spacing: 18
                Repeater {
                    model: view.panel.items
                    EmojiItemView {}
                }
            }
        }

        Text {
            objectName: "noSavedTxt"
            visible: view.panel.savedEmpty
            anchors.horizontalCenter: parent.horizontalCenter
            y: list.y + 120
            width: frame.width - 160
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: "#6b5a36"
            font.pixelSize: 32
            LocalizeRTLText { key: "quickchat.noSaved" }
        }
    }
}
