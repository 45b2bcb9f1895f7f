import QtQuick
import Hokm

// The main menu: the header, five pages side by side behind the footer
// (home in the middle), and the panels the menu opens over them.
Item {
    id: screen
    objectName: "menuScreen"
    anchors.fill: parent

    Menu {
        id: controller
        onResourceFlight: (type) => flights.launch(type)
        onMatchmakingRequested: matchmaking.StartMatchmaking()
    }
    MatchmakingPanel {
        id: matchmaking
        onMenuMessage: (message) => controller.ShowHideMessage(true, message)
    }
    MenuScreens {
        id: screens
        menu: controller
    }

    Item {
        id: layout
        width: 1080
        height: 1920
        scale: Math.min(screen.width / 1080, screen.height / 1920)
        transformOrigin: Item.TopLeft
        x: (screen.width - width * scale) / 2
        y: (screen.height - height * scale) / 2

        MenuBackground {}

        // The five pages; page i is drawn (i - slidePosition) page widths along.
        Item {
            id: pages
            y: 360
            width: 1080
            height: 1920 - y - 200
            clip: true
            // A page at its place in the row, shown while it is the page or sliding.
            component Page: Item {
                required property MenuFooter footer
                required property int page
                width: 1080
                height: 1920 - 360 - 200
                x: (page - footer.slidePosition) * width
                visible: footer.pagesVisible[page]
                objectName: "page" + page
            }
            Page {
                footer: controller.footer
                page: 0
                LeaderboardPage { anchors.fill: parent; panel: controller.lbPanel }
            }
            Page {
                footer: controller.footer
                page: 1
                ShopPageView { anchors.fill: parent; screens: screens }
            }
            Page {
                footer: controller.footer
                page: 2
                HomePage {
                    anchors.fill: parent
                    menu: controller
                    screens: screens
                    onPageRequested: (titleKey, emblem) => featurePage.open(titleKey, emblem)
                }
            }
            Page {
                footer: controller.footer
                page: 3
                FriendsPage { anchors.fill: parent; panel: controller.friendsPanel }
            }
            Page {
                footer: controller.footer
                page: 4
                ProfilePageView { anchors.fill: parent; screens: screens }
            }
        }

        MenuHeaderView {
            id: headerView
            header: controller.header
            offline: controller.offlineBlock
        }

        MenuFooterView {
            id: footerView
            objectName: "footer"
            y: 1920 - height
            footer: controller.footer
        }
        // Offline, the pages that need the server stay closed.
        Item {
            objectName: "offlineBlock"
            visible: controller.offlineBlock
            x: footerView.x
            y: footerView.y + 40
            width: footerView.width
            height: footerView.height - 40
            MouseArea { anchors.fill: parent }
            Rectangle { anchors.fill: parent; color: "#b0061a12" }
            AppIcon {
                name: "lock"
                width: 90
                height: 90
                anchors.centerIn: parent
            }
        }

        NoticeStrip {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 380
            z: 10
            shown: controller.notifPanel
            text: controller.notifTxt
        }

        // The flying currency icons of a growing balance.
        Item {
            id: flights
            anchors.fill: parent
            z: 20
            readonly property var icons: ({ 0: "coin", 1: "gem", 3: "xp" })
            function launch(type) {
                const slot = headerView.slots[type]
                if (!slot) return
                const size = 110
                const icon = flightIcon.createObject(flights, {
                    x: 540 - size / 2, y: 960 - size / 2, width: size, height: size,
                    source: "qrc:/icons/" + icons[type] + ".png"
                }) as ResourceAnim
                const landing = slot.mapToItem(flights, slot.width / 2 - size / 2, slot.height / 2 - size / 2)
                icon.set(slot, landing)
            }
            Component {
                id: flightIcon
                ResourceAnim {
                    sourceSize.width: 128
                    sourceSize.height: 128
                }
            }
        }

        // Pages of the table and chat buttons.
        Item {
            id: featurePage
            objectName: "featurePage"
            anchors.fill: parent
            visible: false
            z: 30
            function open(titleKey, emblem) {
                frame.titleKey = titleKey
                frame.emblem = emblem
                visible = true
                if (SoundManager) SoundManager.PlayOpenSfx()
            }
            MenuBackground {}
            PageFrame {
                id: frame
                anchors.fill: parent
                anchors.topMargin: 200
                anchors.bottomMargin: 60
            }
            CloseButton {
                objectName: "closeFeaturePage"
                anchors.right: parent.right
                anchors.rightMargin: 40
                y: 60
                onClicked: featurePage.visible = false
            }
            MouseArea { z: -1; anchors.fill: parent }
        }

        PublicChatView { z: 35; chat: controller.publicChat }
        FriendChatView { z: 35; chat: controller.friendsPanel.activeChat }
        FriendDeleteView { z: 40; friends: controller.friendsPanel }
        OthersProfileView { z: 45; card: controller.othersProfile }
        StakeSelector { z: 40; menu: controller }
        MatchmakingPanelView { z: 45; panel: matchmaking }
        DailyRewardPanelView { z: 41; panel: screens.dailyReward }
        LuckyWheelView { z: 41; wheel: screens.luckyWheel }
        ReferralView { z: 41; share: screens.referralShare; enter: screens.referralEnter }
        SettingsPanelView { z: 41; panel: screens.settings }
        ProfileEditView { z: 42; profile: screens.profile }
        CardSelectView { z: 42; panel: screens.cardSelect }
        AvatarPickerView { z: 43; profile: screens.profile; picker: screens.avatarPicker }
        PhoneVerifyView { z: 44; phone: screens.phoneVerify }
        OfflinePanelView { z: 40; panel: controller.offlinePanel }
        LevelUpPanelView { z: 50; panel: controller.header.levelUpPanel }
        MessagePanel { z: 60; menu: controller }
        LoadingOverlay { z: 70; visible: controller.loadingPanel }
    }
}
