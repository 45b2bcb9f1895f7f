import QtQuick
import Hokm

// The profile page: the player's card (avatar, name, id, number, account
// age, level, balances, social handle, card design) on the first tab and
// the statistics on the second.
PageFrame {
    id: page
    required property MenuScreens screens
    readonly property ProflePanel profile: screens.profile
    titleKey: "menu.profile"
    emblem: "profile"

    // The two tab buttons; the chosen one is lit.
    Row {
        id: tabs
        anchors.horizontalCenter: parent.horizontalCenter
        y: 80
        spacing: 30
        ChoiceButton {
            objectName: "profileTab0"
            width: 300
            height: 110
            textKey: "profile.info"
            chosen: page.profile.tab === 0
            onClicked: page.profile.OnBTN_SelectTab(0)
        }
        ChoiceButton {
            objectName: "profileTab1"
            width: 300
            height: 110
            textKey: "profile.stats"
            chosen: page.profile.tab === 1
            onClicked: page.profile.OnBTN_SelectTab(1)
        }
        ChoiceButton {
            objectName: "profileTab2"
            width: 300
            height: 110
            textKey: "profile.games"
            chosen: page.profile.tab === 2
            onClicked: {
                page.profile.OnBTN_SelectTab(2)
                page.screens.matchHistory.Open()
            }
        }
    }

    Item {
        id: info
        objectName: "profileInfoTab"
        visible: page.profile.tab === 0
        anchors.top: tabs.bottom
        anchors.topMargin: 30
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Item {
            id: avatarBox
            anchors.left: parent.left
            anchors.leftMargin: 50
            y: 10
            width: 250
            height: 250
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "#0b2a20"
                border.color: "#f2c14e"
                border.width: 8
            }
            Image {
                objectName: "profileAvatar"
                anchors.fill: parent
                anchors.margins: 14
                source: "image://avatars/" + page.profile.avatar
                sourceSize.width: 256
                sourceSize.height: 256
                smooth: true
            }
            AppIcon {
                objectName: "profileVip"
                visible: page.profile.vip
                name: "vip"
                width: 110
                height: 110
                x: -20
                y: -46
                rotation: -20
            }
        }
        Column {
            anchors.left: avatarBox.right
            anchors.leftMargin: 36
            anchors.right: parent.right
            anchors.rightMargin: 50
            y: 10
            spacing: 12
            Row {
                anchors.left: parent.left
                spacing: 20
                Text {
                    objectName: "profileName"
                    text: page.profile.nameTxt
                    color: "white"
                    font.pixelSize: 58
                    font.bold: true
                    width: Math.min(implicitWidth, 450)
                    elide: Text.ElideRight
                }
                GameButton {
                    objectName: "editProfileButton"
                    width: 90
                    height: 90
                    icon: "edit"
                    iconSize: 54
                    sound: TableButton.Sound.None
                    faceTop: "#f4f1e6"
                    faceBottom: "#cfc6ad"
                    rim: "#ffffff"
                    onClicked: page.profile.OnBTN_ChaneName()
                }
            }
            Text {
                objectName: "profileId"
                width: parent.width
                // The id reads left to right; it sits where the language starts a line.
                horizontalAlignment: LocalizationManager.rightToLeft ? Text.AlignRight : Text.AlignLeft
                text: page.profile.idTxt
                color: "#fff1c2"
                font.pixelSize: 40
                LayoutMirroring.enabled: false
            }
            Text {
                objectName: "phoneTxt"
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                visible: page.profile.phoneBound
                text: page.profile.phoneTxt
                color: "#c8ffc8"
                font.pixelSize: 36
            }
            Text {
                objectName: "profileAge"
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                LocalizeRTLText { key: "profile.age"; arguments: [page.profile.ageTxt] }
                color: "white"
                font.pixelSize: 36
            }
        }

        GameButton {
            objectName: "addPhoneBtn"
            visible: !page.profile.phoneBound
            anchors.horizontalCenter: parent.horizontalCenter
            y: 320
            width: 640
            height: 120
            textKey: "phone.title"
            icon: "phone"
            fontSize: 44
            faceTop: "#8fc7ff"
            faceBottom: "#3a78c2"
            rim: "#e0f0ff"
            textColor: "#08213d"
            sound: TableButton.Sound.None
            onClicked: page.screens.phoneVerify.Open()
        }

        // Level and its xp bar.
        Item {
            id: levelRow
            anchors.horizontalCenter: parent.horizontalCenter
            y: 460
            width: 900
            height: 100
            Item {
                id: star
                width: 100
                height: 100
                anchors.left: parent.left
                AppIcon { anchors.fill: parent; name: "xp" }
                Text {
                    objectName: "profileLevel"
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: 5
                    text: page.profile.lvlTxt
                    color: "#5c3b00"
                    font.pixelSize: 38
                    font.bold: true
                }
            }
            Rectangle {
                anchors.left: star.right
                anchors.leftMargin: 20
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: 50
                radius: 25
                color: "#80000000"
                border.color: "#70e8c674"
                border.width: 3
                Rectangle {
                    x: 5
                    anchors.verticalCenter: parent.verticalCenter
                    height: parent.height - 10
                    width: Math.max(height, (parent.width - 10) * page.profile.xpFill)
                    visible: page.profile.xpFill > 0
                    radius: height / 2
                    color: "#6ad47a"
                }
                Text {
                    anchors.centerIn: parent
                    text: page.profile.xpTxt
                    color: "white"
                    font.pixelSize: 30
                    font.bold: true
                    style: Text.Outline
                    styleColor: "#80000000"
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 585
            spacing: 30
            CurrencyPill { objectName: "profileCoins"; icon: "coin"; value: page.profile.coinTxt; width: 270 }
            CurrencyPill { objectName: "profileGems"; icon: "gem"; value: page.profile.borTxt; width: 270 }
            CurrencyPill { objectName: "profileTrophies"; icon: "trophy"; value: page.profile.trophyTxt; width: 270 }
        }

        // The social handle and the chosen card design.
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 710
            spacing: 30
            Rectangle {
                width: 440
                height: 330
                radius: 34
                color: "#40000000"
                border.color: "#70e8c674"
                border.width: 3
                AppIcon { anchors.horizontalCenter: parent.horizontalCenter; y: 26; width: 100; height: 100; name: "social" }
                Text {
                    objectName: "profileInsta"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 140
                    text: page.profile.instaTxt.length > 1
                          ? page.profile.instaTxt
                          : LocalizationManager.text("profile.noInstagram", LocalizationManager.currentLanguageIndex)
                    color: page.profile.instaTxt.length > 1 ? "white" : "#a0ffffff"
                    font.pixelSize: 40
                    LayoutMirroring.enabled: false
                }
                GameButton {
                    objectName: "openInstaButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 24
                    width: 300
                    height: 100
                    textKey: "profile.myPage"
                    fontSize: 38
                    enabled: page.profile.instaTxt.length > 1
                    sound: TableButton.Sound.Click
                    onClicked: page.profile.OnBTN_Insta()
                }
            }
            Rectangle {
                width: 440
                height: 330
                radius: 34
                color: "#40000000"
                border.color: "#70e8c674"
                border.width: 3
                Image {
                    objectName: "profileCardPreview"
                    anchors.left: parent.left
                    anchors.leftMargin: 30
                    anchors.verticalCenter: parent.verticalCenter
                    width: 170
                    height: 238
                    source: page.profile.cardImage
                    sourceSize.width: 340
                    sourceSize.height: 476
                    smooth: true
                }
                Column {
                    anchors.right: parent.right
                    anchors.rightMargin: 26
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 20
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        LocalizeRTLText { key: "cards.title" }
                        color: "#fff1c2"
                        font.pixelSize: 36
                    }
                    Text {
                        objectName: "profileCardName"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: page.profile.cardName
                        color: "white"
                        font.pixelSize: 42
                        font.bold: true
                    }
                    GameButton {
                        objectName: "openCardSelect"
                        width: 180
                        height: 90
                        textKey: "cards.change"
                        fontSize: 36
                        sound: TableButton.Sound.None
                        onClicked: page.screens.cardSelect.Open()
                    }
                }
            }
        }
    }

    RecentGamesView {
        objectName: "profileGamesTab"
        visible: page.profile.tab === 2
        anchors.top: tabs.bottom
        anchors.topMargin: 30
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        history: page.screens.matchHistory
    }

    ProfileStatsBlock {
        objectName: "profileStatsTab"
        visible: page.profile.tab === 1
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: tabs.bottom
        anchors.topMargin: 50
        stats: page.profile.stats
    }
}
