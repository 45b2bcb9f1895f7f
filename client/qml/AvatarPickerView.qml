import QtQuick
import Hokm

// The avatar picker: every avatar, the owned and free ones to choose, the
// others with their price in coins or diamonds (pressed, a purchase is
// offered); the choice is saved or given up.
Item {
    id: view
    required property ProflePanel profile
    required property ProfileAvatar picker
    anchors.fill: parent

    ModalPanel {
        objectName: "avatarPicker"
        visible: view.profile.avatarPanel
        cardWidth: 980
        cardHeight: 1460

        PanelTitle { textKey: "avatars.title" }

        component Avatar: Rectangle {
            id: tile
            required property AvatarSelectItem item
            objectName: "avatarItem" + item.avatarId
            width: 210
            height: 250
            radius: 30
            color: item.selected ? "#5c4410" : "#22313d"
            border.color: item.selected ? "#ffd976" : "#50e8c674"
            border.width: item.selected ? 6 : 3
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12
                width: 170
                height: 170
                source: tile.item.image
                sourceSize.width: 192
                sourceSize.height: 192
                opacity: tile.item.priceTxt === "" ? 1 : 0.75
            }
            AppIcon {
                visible: tile.item.selected
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 4
                width: 60
                height: 60
                name: "check"
            }
            Row {
                visible: tile.item.priceTxt !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 10
                spacing: 6
                AppIcon { width: 48; height: 48; name: tile.item.gemC ? "gem" : "coin" }
                Text {
                    objectName: "avatarPrice" + tile.item.avatarId
                    text: tile.item.priceTxt
                    color: "#ffe08a"
                    font.pixelSize: 38
                    font.bold: true
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Text {
                visible: tile.item.select
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 14
                LocalizeRTLText { key: "avatars.choose" }
                color: "#c8e6c8"
                font.pixelSize: 34
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (SoundManager) SoundManager.PlayClickSfx()
                    tile.item.OnClick()
                }
            }
        }

        Grid {
            objectName: "avatarList"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 90
            columns: 4
            spacing: 18
            Repeater {
                model: view.picker.items
                delegate: Avatar {
                    required property AvatarSelectItem modelData
                    item: modelData
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 40
            spacing: 40
            GameButton {
                objectName: "saveAvatarButton"
                width: 380
                height: 130
                textKey: "common.save"
                icon: "check"
                fontSize: 48
                sound: TableButton.Sound.Click
                onClicked: view.profile.OnBTN_SaveAvatar()
            }
            GameButton {
                objectName: "backFromAvatars"
                width: 380
                height: 130
                textKey: "common.back"
                fontSize: 48
                sound: TableButton.Sound.None
                faceTop: "#f4f1e6"
                faceBottom: "#cfc6ad"
                rim: "#ffffff"
                onClicked: view.profile.OnBTN_BackFromSelectAvatar()
            }
        }
    }

    ModalPanel {
        objectName: "confirmBuyPanel"
        visible: view.picker.confirmBuyPanel
        cardHeight: 760
        PanelTitle { textKey: "avatars.buyTitle" }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 90
            width: 260
            height: 260
            source: view.picker.buyImage
            sourceSize.width: 256
            sourceSize.height: 256
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 380
            spacing: 16
            Text {
                LocalizeRTLText { key: "avatars.price" }
                color: "white"
                font.pixelSize: 50
                anchors.verticalCenter: parent.verticalCenter
            }
            AppIcon { width: 80; height: 80; name: view.picker.buyWithGem ? "gem" : "coin" }
            Text {
                text: view.picker.buyPriceTxt
                color: "#ffe08a"
                font.pixelSize: 60
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 50
            spacing: 40
            GameButton {
                objectName: "confirmBuy"
                width: 340
                height: 130
                textKey: "avatars.buy"
                fontSize: 50
                sound: TableButton.Sound.Click
                onClicked: view.picker.OnBTN_ConfirmBuy()
            }
            GameButton {
                objectName: "cancelBuy"
                width: 340
                height: 130
                textKey: "settings.cancel"
                fontSize: 50
                faceTop: "#f4f1e6"
                faceBottom: "#cfc6ad"
                rim: "#ffffff"
                sound: TableButton.Sound.Click
                onClicked: view.picker.OnBTN_CancelBuy()
            }
        }
    }
}
