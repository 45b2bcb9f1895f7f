import QtQuick
import Hokm

// The footer's five buttons, the highlight behind the chosen one, and the
// dot on the friends button. Buttons sit at fixed places from the centre,
// page 0 at the left edge; the chosen button grows and rises.
Item {
    id: footerView
    required property MenuFooter footer
    width: 1080
    height: 230
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 40
        color: "#e6081a13"
        Rectangle { width: parent.width; height: 4; color: "#e8c674" }
    }

    // The highlight behind the chosen button.
    Rectangle {
        objectName: "backImage"
        y: 58
        width: 214
        height: 168
        radius: 36
        x: 540 + footerView.footer.backImageX - width / 2
        Behavior on x { NumberAnimation { duration: footerView.footer.buttonMs; easing.type: Easing.OutQuad } }
        border.color: "#fff1c2"
        border.width: 3
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#f6c85a" }
            GradientStop { position: 1.0; color: "#b9791c" }
        }
    }

    // One button: its page's icon, which grows and rises while chosen, and
    // the page's name, which fades in under it.
    component FooterButton: ButtonToggle {
        id: toggle
        required property MenuFooter footer
        required property int page
        required property real place
        required property string icon
        required property string title
        readonly property bool selected: footer.currentIndex === page
        objectName: "footerBtn" + page
        width: 200
        height: 190
        x: 540 + place - width / 2
        y: 40
        initActive: selected
        onSelectedChanged: toggleActive(selected)
        onClicked: footer.OnClickFooterBtn(page)

        Text {  // the active picture
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            text: toggle.title
            color: "#3a2300"
            font.pixelSize: 34
            font.bold: true
            opacity: 0
        }
        AppIcon {
            name: toggle.icon
            anchors.horizontalCenter: parent.horizontalCenter
            property real lift: toggle.footer.buttonLift(toggle.selected)
            property real size: 30 * toggle.footer.buttonScale(toggle.selected)
            Behavior on lift { NumberAnimation { duration: toggle.footer.buttonMs } }
            Behavior on size { NumberAnimation { duration: toggle.footer.buttonMs } }
            width: size
            height: size
            y: toggle.height / 2 - size / 2 - lift * 0.6 + 8
        }
    }

    FooterButton { footer: footerView.footer; page: 0; place: -430; icon: "leaderboard"; title: "برترین‌ها" }
    FooterButton { footer: footerView.footer; page: 1; place: -210; icon: "shop"; title: "فروشگاه" }
    FooterButton { footer: footerView.footer; page: 2; place: 12; icon: "home"; title: "خانه" }
    FooterButton {
        id: friendsButton
        footer: footerView.footer
        page: 3
        place: 230
        icon: "friends"
        title: "دوستان"
    }
    FooterButton { footer: footerView.footer; page: 4; place: 448; icon: "profile"; title: "پروفایل" }

    // Friend requests wait.
    Rectangle {
        objectName: "chatNotifDot"
        visible: footerView.footer.chatNotifDot
        width: 36
        height: 36
        radius: 18
        color: "#ff4d3d"
        border.color: "white"
        border.width: 4
        x: friendsButton.x + friendsButton.width / 2 + 26
        y: friendsButton.y + 30
    }
}
