import QtQuick
import Hokm

// The first screen: the title, the loading bar with its percentage while
// the app signs in and reads the server's settings, and the two panels
// that can end the start-up: a forced update and server maintenance.
Item {
    id: screen
    objectName: "loadingScreen"
    anchors.fill: parent

    Item {
        id: layout
        width: 1080
        height: 1920
        scale: Math.min(screen.width / 1080, screen.height / 1920)
        transformOrigin: Item.TopLeft
        x: (screen.width - width * scale) / 2
        y: (screen.height - height * scale) / 2

        MenuBackground {}

        Text {
            id: title
            anchors.horizontalCenter: parent.horizontalCenter
            y: 250
            text: "حکم"
            color: "#f6d67a"
            font.pixelSize: 260
            font.bold: true
            style: Text.Raised
            styleColor: "#5c3b00"
        }
        CardFan {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: title.bottom
            anchors.topMargin: 40
        }

        LoadingSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 1290
            running: !Init.forceUpdatePanelVisible && !Init.serverUpdatePanelVisible
        }

        // The loading bar and its percentage.
        Rectangle {
            id: bar
            objectName: "loadingBar"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 1520
            width: 760
            height: 56
            radius: 28
            color: "#80000000"
            border.color: "#e8c674"
            border.width: 4
            Rectangle {
                objectName: "loadingFill"
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height - 16
                width: Math.max(height, (parent.width - 16) * Math.min(1, Math.max(0, Init.loadingValue)))
                visible: Init.loadingValue > 0
                radius: height / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: "#e8a934" }
                    GradientStop { position: 1.0; color: "#ffe08a" }
                }
            }
        }
        Text {
            objectName: "loadingTxt"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: bar.bottom
            anchors.topMargin: 24
            text: Init.loadingTxt
            color: "white"
            font.pixelSize: 48
            font.bold: true
        }

        StartupPanel {
            objectName: "forceUpdatePanel"
            visible: Init.forceUpdatePanelVisible
            icon: "update"
            title: "نسخه جدید"
            message: "نسخه تازه‌ای از بازی آمده است. برای ادامه، بازی را به‌روز کنید."
            actionText: "به‌روزرسانی"
            onAction: Init.OnBTN_QuitInForceUpdate()
        }
        StartupPanel {
            objectName: "serverUpdatePanel"
            visible: Init.serverUpdatePanelVisible
            icon: "maintenance"
            title: "به‌روزرسانی سرور"
            message: "سرور بازی در حال به‌روزرسانی است. کمی بعد دوباره سر بزنید."
        }
    }
}
