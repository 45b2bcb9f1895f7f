import QtQuick
import Hokm

// The daily-reward panel: the thirty days, each with what it gives and
// its state; the day to claim glows and is pressed to claim it.
ModalPanel {
    id: view
    required property DailyReward panel
    objectName: "dailyRewardPanel"
    visible: panel.shown
    cardWidth: 1000
    cardHeight: 1560

    PanelTitle { textKey: "reward.title" }
    CloseButton {
        objectName: "closeDailyReward"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: -30
        onClicked: view.panel.Close()
    }

    // One day: its number, picture, amount and state.
    component Day: Rectangle {
        id: day
        required property DailyRewardItem item
        objectName: "rewardDay" + item.day
        width: 176
        height: 226
        radius: 26
        color: item.background === DailyRewardItem.Ready ? "#5c4410"
             : item.background === DailyRewardItem.Received ? "#1d4a2e" : "#22313d"
        border.color: item.current ? "#ffd976" : "#50e8c674"
        border.width: item.current ? 6 : 3
        scale: press.pressed && item.interactable ? 0.95 : 1
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 8
            text: day.item.dayTxt
            color: "#fff1c2"
            font.pixelSize: 30
            font.bold: true
        }
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 54
            width: 64
            height: 64
            name: day.item.icon
            opacity: day.item.background === DailyRewardItem.Received ? 0.55 : 1
        }
        AppIcon {
            visible: day.item.background === DailyRewardItem.Received
            anchors.right: parent.right
            anchors.rightMargin: 10
            y: 84
            width: 46
            height: 46
            name: "check"
        }
        Text {
            objectName: "rewardAmount" + day.item.day
            anchors.horizontalCenter: parent.horizontalCenter
            y: 120
            width: parent.width - 10
            horizontalAlignment: Text.AlignHCenter
            text: day.item.amountTxt
            color: "white"
            font.pixelSize: day.item.amountFontSize * 0.7
            font.bold: true
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 20
        }
        Text {
            objectName: "rewardState" + day.item.day
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            text: day.item.stateTxt
            color: day.item.interactable ? "#ffe08a" : "#c8e6c8"
            font.pixelSize: 28
            font.bold: day.item.interactable
        }
        MouseArea {
            id: press
            anchors.fill: parent
            enabled: day.item.interactable
            onClicked: {
                if (SoundManager) SoundManager.PlayClickSfx()
                day.item.OnClick()
            }
        }
    }

    Grid {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 90
        columns: 5
        spacing: 14
        Repeater {
            model: view.panel.items
            delegate: Day {
                required property DailyRewardItem modelData
                item: modelData
            }
        }
    }
}
