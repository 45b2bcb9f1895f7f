import QtQuick
import Hokm

// The footer's five buttons, the highlight behind the chosen one, and the
// dot on the friends button. Buttons sit at fixed places from the centre,
// page 0 at the left edge; the chosen button grows and rises.
Item {
    id: footerView
    required property MenuFooter footer
    readonly property var places: [-430, -210, 12, 230, 448]
    readonly property var icons: ["leaderboard", "shop", "home", "friends", "profile"]
    readonly property var titles: ["برترین‌ها", "فروشگاه", "خانه", "دوستان", "پروفایل"]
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

    Repeater {
        model: 5
        ButtonToggle {
            id: toggle
            required property int index
            readonly property bool selected: footerView.footer.currentIndex === index
            objectName: "footerBtn" + index
            width: 200
            height: 190
            x: 540 + footerView.places[index] - width / 2
            y: 40
            initActive: selected
            onSelectedChanged: toggleActive(selected)
            onClicked: footerView.footer.OnClickFooterBtn(index)

            Text {  // the active picture: the page's name under its icon
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                text: footerView.titles[toggle.index]
                color: "#3a2300"
                font.pixelSize: 34
                font.bold: true
                opacity: 0
            }
            AppIcon {
                name: footerView.icons[toggle.index]
                anchors.horizontalCenter: parent.horizontalCenter
                property real lift: footerView.footer.buttonLift(toggle.selected)
                property real size: 30 * footerView.footer.buttonScale(toggle.selected)
                Behavior on lift { NumberAnimation { duration: footerView.footer.buttonMs } }
                Behavior on size { NumberAnimation { duration: footerView.footer.buttonMs } }
                width: size
                height: size
                y: toggle.height / 2 - size / 2 - lift * 0.6 + 8
            }
            Rectangle {
                objectName: "chatNotifDot"
                visible: toggle.index === 3 && footerView.footer.chatNotifDot
                width: 36
                height: 36
                radius: 18
                color: "#ff4d3d"
                border.color: "white"
                border.width: 4
                x: parent.width / 2 + 26
                y: 30
            }
        }
    }
}
