import QtQuick
import Hokm

// The shop page: the lucky wheel, avatars, card designs, the daily reward,
// inviting friends and entering a friend's code.
PageFrame {
    id: page
    required property MenuScreens screens
    titleKey: "menu.shop"
    emblem: "shop"

    // One offer: its picture, name and line, and the button that opens it.
    component Offer: Rectangle {
        id: offer
        required property string icon
        required property string titleKey
        required property string lineKey
        required property string actionKey
        required property string buttonName
        signal opened()
        width: 920
        height: 170
        radius: 36
        color: "#40000000"
        border.color: "#70e8c674"
        border.width: 3
        AppIcon {
            anchors.left: parent.left
            anchors.leftMargin: 26
            anchors.verticalCenter: parent.verticalCenter
            width: 120
            height: 120
            name: offer.icon
        }
        Column {
            anchors.left: parent.left
            anchors.leftMargin: 170
            anchors.right: button.left
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                color: "white"
                font.pixelSize: 46
                font.bold: true
                LocalizeRTLText { key: offer.titleKey }
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                color: "#d8e6d8"
                font.pixelSize: 32
                elide: Text.ElideRight
                LocalizeRTLText { key: offer.lineKey }
            }
        }
        GameButton {
            id: button
            objectName: offer.buttonName
            anchors.right: parent.right
            anchors.rightMargin: 26
            anchors.verticalCenter: parent.verticalCenter
            width: 220
            height: 110
            textKey: offer.actionKey
            fontSize: 40
            sound: TableButton.Sound.None
            onClicked: offer.opened()
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 90
        spacing: 18
        Offer {
            icon: "wheel"; titleKey: "wheel.title"; lineKey: "shop.wheel.line"
            actionKey: "wheel.spin"; buttonName: "shopWheel"
            onOpened: page.screens.luckyWheel.Open()
        }
        Offer {
            icon: "profile"; titleKey: "shop.avatars.title"; lineKey: "shop.avatars.line"
            actionKey: "shop.view"; buttonName: "shopAvatars"
            onOpened: page.screens.profile.OnBTN_OpenAvatars()
        }
        Offer {
            icon: "cards"; titleKey: "cards.title"; lineKey: "shop.cards.line"
            actionKey: "shop.view"; buttonName: "shopCards"
            onOpened: page.screens.cardSelect.Open()
        }
        Offer {
            icon: "gift"; titleKey: "reward.title"; lineKey: "shop.daily.line"
            actionKey: "shop.view"; buttonName: "shopDaily"
            onOpened: page.screens.dailyRewardBtn.OnBTN_OpenPanel()
        }
        Offer {
            icon: "invite"; titleKey: "invite.title"; lineKey: "shop.invite.line"
            actionKey: "shop.invite.action"; buttonName: "shopInvite"
            onOpened: page.screens.referralShare.Open()
        }
        Offer {
            icon: "coin"; titleKey: "shop.enterCode.title"; lineKey: "shop.enterCode.line"
            actionKey: "shop.enterCode.action"; buttonName: "shopEnterCode"
            onOpened: page.screens.referralEnter.Open()
        }
    }
}
