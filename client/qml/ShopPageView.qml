import QtQuick
import Hokm

// The shop page: the lucky wheel, avatars, card designs, the daily reward,
// inviting friends and entering a friend's code.
PageFrame {
    id: page
    required property MenuScreens screens
    title: "فروشگاه"
    emblem: "shop"

    // One offer: its picture, name and line, and the button that opens it.
    component Offer: Rectangle {
        id: offer
        required property string icon
        required property string title
        required property string line
        required property string action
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
                text: offer.title
                color: "white"
                font.pixelSize: 46
                font.bold: true
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: offer.line
                color: "#d8e6d8"
                font.pixelSize: 32
                elide: Text.ElideRight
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
            text: offer.action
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
            icon: "wheel"; title: "گردونه شانس"; line: "با دیدن یک ویدیو گردونه را بچرخانید"
            action: "چرخاندن"; buttonName: "shopWheel"
            onOpened: page.screens.luckyWheel.Open()
        }
        Offer {
            icon: "profile"; title: "آواتارها"; line: "آواتارهای ویژه با سکه و الماس"
            action: "دیدن"; buttonName: "shopAvatars"
            onOpened: page.screens.profile.OnBTN_OpenAvatars()
        }
        Offer {
            icon: "cards"; title: "طرح کارت"; line: "طرح کارت‌های بازی را انتخاب کنید"
            action: "دیدن"; buttonName: "shopCards"
            onOpened: page.screens.cardSelect.Open()
        }
        Offer {
            icon: "gift"; title: "جایزه روزانه"; line: "هر روز جایزه؛ روز 30 کارت وسترن"
            action: "دیدن"; buttonName: "shopDaily"
            onOpened: page.screens.dailyRewardBtn.OnBTN_OpenPanel()
        }
        Offer {
            icon: "invite"; title: "دعوت از دوستان"; line: "کد دعوت را برای دوستان بفرستید"
            action: "دعوت"; buttonName: "shopInvite"
            onOpened: page.screens.referralShare.Open()
        }
        Offer {
            icon: "coin"; title: "کد دعوت دارید؟"; line: "با کد دعوت دوست 300 سکه بگیرید"
            action: "ثبت کد"; buttonName: "shopEnterCode"
            onOpened: page.screens.referralEnter.Open()
        }
    }
}
