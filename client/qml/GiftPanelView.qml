import QtQuick
import Hokm

// The gift panel over the table: the gifts with their prices in coins, for
// the player whose gift button was pressed.
Item {
    id: view
    required property GiftPanel panel
    anchors.fill: parent
    visible: panel.shown
    z: 950

    Rectangle {
        anchors.fill: parent
        color: "#80000000"
        MouseArea { anchors.fill: parent; onClicked: view.panel.Close() }
    }

    Rectangle {
        id: frame
        anchors.centerIn: parent
        width: parent.width - 120
        height: 760
        radius: 40
        color: "#f4ead2"
        border.color: "#d9b46a"
        border.width: 6
        MouseArea { anchors.fill: parent }

        PanelTitle { textKey: "gift.title" }
        CloseButton {
            objectName: "closeGiftPanel"
            x: parent.width - width / 2 - 20
            y: -height / 2 + 20
            onClicked: view.panel.Close()
        }
        Text {
            objectName: "giftReceiverTxt"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 80
            color: "#5a4a2a"
            font.pixelSize: 34
            font.bold: true
            LocalizeRTLText { key: "gift.to"; arguments: [view.panel.receiverName] }
        }

        Grid {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 150
            columns: 4
            spacing: 24
            Repeater {
                model: view.panel.items
                TableButton {
                    id: gift
                    required property GiftItem item
                    required property int index
                    objectName: "giftItem" + index
                    width: 200; height: 250; radius: 28
                    faceColor: "white"
                    border.color: "#d9c7a0"; border.width: 3
                    onClicked: gift.item.OnBTN_Click()
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 22
                        width: 130; height: 130
                        source: gift.item.icon
                        sourceSize.width: 128; sourceSize.height: 128
                        smooth: true
                        mipmap: true
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 175
                        spacing: 8
                        AppIcon { name: "coin"; width: 40; height: 40 }
                        Text {
                            text: gift.item.priceTxt
                            color: "#7a4b00"
                            font.pixelSize: 34
                            font.bold: true
                        }
                    }
                }
            }
        }

        LoadingSpinner {
            anchors.centerIn: parent
            visible: view.panel.sending
        }
    }
}
